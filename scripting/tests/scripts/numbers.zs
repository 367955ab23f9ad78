// Operators written in code and the predef operator functions called by name agree on
// every pair of numbers: wrap-around, int and float mixed, comparisons across types.
int differences = 0;

void same(string what, mixed a, mixed b, mixed written, mixed named)
{
    if (intp(written) != intp(named) || floatp(written) != floatp(named) || !(written == named)) {
        write(sprintf("%s differs for %O, %O: %O against %O\n", what, a, b, written, named));
        differences += 1;
    }
}

int main()
{
    array numbers = ({ 0, 1, -7, 3, 2147483647, -2147483647 - 1, 16777217, 0.5, -2.5, 0.0, 3.0 });
    foreach (numbers; int i; mixed a) {
        same("-", a, 0, -a, `-(a));
        same("~", a, 0, ~a, `~(a));
        same("!", a, 0, !a, `!(a));
        foreach (numbers; int j; mixed b) {
            same("+", a, b, a + b, `+(a, b));
            same("-", a, b, a - b, `-(a, b));
            same("*", a, b, a * b, `*(a, b));
            same("==", a, b, a == b, `==(a, b));
            same("!=", a, b, a != b, `!=(a, b));
            same("<", a, b, a < b, `<(a, b));
            same(">", a, b, a > b, `>(a, b));
            same("<=", a, b, a <= b, `<=(a, b));
            same(">=", a, b, a >= b, `>=(a, b));
            if (intp(a) && intp(b)) {
                same("&", a, b, a & b, `&(a, b));
                same("|", a, b, a | b, `|(a, b));
                same("^", a, b, a ^ b, `^(a, b));
                same("<<", a, b, a << b, `<<(a, b));
                same(">>", a, b, a >> b, `>>(a, b));
            }
            if (b != 0 && b != 0.0) {
                same("/", a, b, a / b, `/(a, b));
                if (intp(a))
                    same("%", a, b, a % b, `%(a, b));
            }
        }
    }
    write(sprintf("%d differences\n", differences));
    int big = 16777217;
    float half = 0.5;
    write(sprintf("%d %d %d\n", (int)(big + half), (int)(half + big), 2147483647 + 1));
    int zero = 0;
    int none = big / zero;
    none = big % zero;
    mixed f = 1.5;
    mixed refused = f % 1;
    write(sprintf("%O %O\n", 5 & f, f == 1.5));
    array a = ({ 1, 2, 3 });
    a[0] = a[2] + a[1];
    a[1] = 7;
    write(sprintf("%O %O %O\n", a, a[-1], a[0]));
    mixed outside = a[3];
    a[5] = 1;
    return 0;
}
