// sprintf directives and printed forms of values.
int main()
{
    write(sprintf("[%5.2f|%-4d|%x]\n", 3.14159, 7, 255));
    write(sprintf("%b %b %b\n", -5, 0, 10));
    write(sprintf("%s=%d%%\n", "load", 42));
    write(sprintf("%O %O %O\n", ({ 1, "a", 2.5 }), ([ "k" : 1 ]), 5.0));
    write(sprintf("%t %t %t\n", 1, "x", ({})));
    write(sprintf("%d\n", "12"));
    write(sprintf("%05d|%+d|% d\n", 42, 42, 42));
    write(sprintf("%c%c\n", 72, 105));
    write(sprintf("%n|%e\n", 1.5));
    write("%d apples\n", 3);
    write(sprintf("%d\n"));
    write(sprintf("a%qb\n"));
    write(sprintf("%d\n", 1.5));
    write(sprintf("%d\n", sizeof(sprintf("%999999999d", 1))));
    write(sprintf("%d\n", sizeof(sprintf("%.999999999f", 1.0))));
    write(sprintf("%d-%5d-%-4d|%x %X %o %c\n", 1, 42, 7, 255, 255, 8, 'A'));
    write(sprintf("%.2f %e %s and %O 100%% %d\n", 3.14159, 1000.0, "text", 3, 5));
    write(sprintf("%*d\n", 4, 9));
    return 0;
}
