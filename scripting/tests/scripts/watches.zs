// Variable watches: the watched expression and the callback are closures; the callback
// fires once per change of the watched value, at the first check after the change, and
// never after the watch is cleared.
int level = 1;
int calls = 0;
int steady = 7;

void changed() { calls++; write(sprintf("level is now %d\n", level)); }

// Runs script (so that line instructions poll the watches) for a while.
void run(float seconds)
{
    float until = seconds;
    while (until > 0.0) {
        sleep(0.01);
        until -= 0.01;
    }
}

int main()
{
    int first = set_watch(level, changed(), 0.01);
    int second = set_watch(steady, write("steady changed\n"), 0.01);
    write(sprintf("%d %d\n", first > 0, second == first + 1));
    run(0.05);
    write(sprintf("%d\n", calls));
    level = 2;
    run(0.05);
    level = 3;
    run(0.05);
    write(sprintf("%d\n", calls));
    write(sprintf("%d %d\n", clear_watch(first), clear_watch(first)));
    level = 4;
    run(0.05);
    write(sprintf("%d %d\n", calls, clear_watch(second)));
    int third = set_watch(level, lambda() { write("lambda callback\n"); });
    write(sprintf("%d\n", third > second));
    level = 5;
    run(0.2);
    clear_watch(third);
    return 0;
}
