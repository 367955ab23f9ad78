// Runaway recursion and very long expressions end in errors, on the main thread and on
// script threads alike, never in a crash.
import Thread;

int deepest = 0;

void down(int n)
{
    deepest = n;
    down(n + 1);
}

string sum(int terms)
{
    string text = "1";
    for (int i = 1; i < terms; i++)
        text += "+1";
    return text;
}

mixed compiled(int terms)
{
    return compile_string("int x = " + sum(terms) + ";");
}

int recursed()
{
    deepest = 0;
    down(0);
    return deepest > 100;
}

int main()
{
    write(sprintf("%O\n", recursed()));
    write(sprintf("%O\n", Thread.Thread(recursed)->wait()));
    write(sprintf("%O\n", programp(compiled(100))));
    write(sprintf("%O\n", programp(Thread.Thread(compiled, 100)->wait())));
    write(sprintf("%O\n", compiled(20000)));
    write(sprintf("%O\n", Thread.Thread(compiled, 5000)->wait()));
    return 0;
}
