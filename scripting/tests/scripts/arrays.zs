// Array operators, set operations, slices, sorting and the helpers of predef.
int main()
{
    array a = ({ 1, 2, 3 });
    write(sprintf("%O %O %O\n", a + ({ 4 }), ({ 1, 2, 2, 3 }) - ({ 2 }), ({ 1, 1 }) & ({ 1 })));
    write(sprintf("%O %O\n", ({ 1 }) | ({ 2, 2 }), ({ 1, 2 }) ^ ({ 2, 3 })));
    write(sprintf("%d %d %d\n", ({}) == ({}), ({ 1 }) == ({ 1 }), a == a));
    write(({ "a", "b", "c" }) * "-" + "\n");
    write(({ "a", 1, "c" }) * "-" + "\n");
    write(sprintf("%O\n", ({ ({ 1, 2 }), ({ 3 }) }) * ({ 0 })));
    write(sprintf("%O %O %O\n", ({ 1, 2, 3, 4, 5 }) / 2, ({ 1, 2, 3, 4, 5 }) / 2.0, ({ 1, 2, 3, 4, 5 }) % 2));
    write(sprintf("%O\n", ({}) / 2));
    array none = ({ 1, 2, 3 }) / 0;
    write(sprintf("%d %d\n", a[-1], a[0]));
    write(sprintf("%O %O %O\n", a[1..10], a[-2..-1], a[2..1]));
    mixed outside = a[3];
    outside = a[-4];
    outside = ({})[0];
    write(sprintf("%d %d\n", a->size, sizeof(a)));
    array b = a;
    b[0] = 10;
    write(sprintf("%O %O\n", a, search(a, 3)));
    write(sprintf("%O\n", sort(({ 3, 1, 2, 5, 4 }))));
    write(sprintf("%O\n", sort(({ "pear", "apple", "fig" }))));
    write(sprintf("%O\n", uniq(({ 1, 2, 1, 3, 2 }))));
    write(sprintf("%O %O\n", reverse(({ 1, 2, 3 })), allocate(3)));
    write(sprintf("%O\n", map(({ 1, 2, 3 }), lambda(int x) { return x * x; })));
    write(sprintf("%O\n", filter(({ 1, 2, 3, 4 }), lambda(int x) { return x % 2; })));
    write(sprintf("%O\n", filter(({}), lambda(int x) { return 1; })));
    array r = ({ 1, 2, 1 });
    array same = r;
    replace(r, 1, 9);
    write(sprintf("%O\n", same));
    write(sprintf("%d %d\n", equal(({ 1, ({ 2 }) }), ({ 1, ({ 2 }) })), equal(({ 1, 2 }), ({ 1, 3 }))));
    write(sprintf("%O\n", aggregate(1, "two", 3.0)));
    int total = 0;
    foreach (({ 5, 6, 7 }); int i; int v)
        total += i * v;
    write(sprintf("%d\n", total));
    write(sprintf("%O\n", allocate(100000000)));
    return 0;
}
