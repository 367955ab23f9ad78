// Errors never unwind: each is reported and the script goes on.
int twice(int x) { return x * 2; }

int main()
{
    error("plain %d text");
    write(error() + "\n");
    error("%s failed with %d", "step", 3);
    write(error() + "\n");
    mixed five = 5;
    function w = write;
    w();
    write(sprintf("%O\n", query_num_arg()));
    write(sprintf("%O\n", function_name(twice)));
    write(sprintf("%O\n", sizeof(five)));
    destruct(0);
    write(sprintf("%O\n", run_string("int main(int n, array rest) { return n * 100 + sizeof(rest); }", "a", "b")));
    write(sprintf("%O\n", compile_string("int x = ;")));
    write(sprintf("%O\n", reverse(five)));
    write(sprintf("%O\n", replace(five, 1, 2)));
    mixed times = "x";
    write(sprintf("%O\n", "abc" * times));
    write("still running\n");
    return 0;
}
