// Comparisons, truth, math, type tests, null and ordering across types.
int main()
{
    write(sprintf("%d %d %d %d %d\n", 1 == 1.0, 1.0 == 1, 0 == null, 1 < 1.5, null == 0));
    write(sprintf("%d %d %d %d\n", 1 < 2, 2 <= 2, 3 > 4, 4 >= 4));
    write(sprintf("%d %d\n", "a" < "b", "b" >= "a"));
    write(sprintf("%O %O %O %O\n", 7 / 2, -7 / 2, -7 % 2, 7 % -2));
    write(sprintf("%O %O\n", 7 / 2.0, 7 % 2.5));
    write(sprintf("%O %O %O\n", 1 << 33, -8 >> 1, ~0));
    int zero = 0;
    int refused = 1 / zero;
    refused = 1 % zero;
    write(sprintf("%O %O %O %O\n", sqrt(16), sqrt(2.25), pow(2, 10), pow(2.0, 0.5)));
    write(sprintf("%O %O %O\n", floor(2.7), ceil(2.2), round(-2.7)));
    write(sprintf("%O %O %O\n", floor(3), log(1.0), exp(0)));
    write(sprintf("%O\n", sqrt(-1)));
    write(sprintf("%O\n", log(0)));
    write(sprintf("%O\n", pow(2, -1)));
    write(sprintf("%O %O %O %O\n", min(3, 1, 2), max(3, 1, 2), min(), max("a", "c", "b")));
    write(sprintf("%d%d%d%d%d%d%d%d%d\n", intp(1), floatp(1.0), stringp(""), arrayp(({})), mappingp(([])),
                  functionp(write), objectp(1), programp(int), intp("1")));
    write(sprintf("%O %O %O %O\n", random(1), random(0), random(-3), random(0.0)));
    write(sprintf("%O %O\n", random(({})), random(({ 7 }))));
    write(sprintf("%O %O %O\n", !0, !0.0, !null));
    write(sprintf("%O %O %O\n", (int)null, (float)null, (string)null));
    write(sprintf("%O %O\n", 5.0, 2.5));
    mixed one = 1;
    mixed two = 2.0;
    write(sprintf("%O %O %O\n", 1 + 2.5, two + "a", one + ({ 2 })));
    write(sprintf("%O\n", hash_value(7)));
    mixed nothing;
    write(sprintf("%O\n", nothing->member));
    mixed text = "x";
    mixed list = ({ 1 });
    write(sprintf("%O\n", one < text));
    mixed unordered = list < ({ 2 });
    return 0;
}
