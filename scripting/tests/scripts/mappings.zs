// Mapping lookup, algebra, deletion, iteration and printing.
int main()
{
    mapping m = ([ "a" : 1, "b" : 2 ]);
    write(sprintf("%d %d %O\n", m["a"], m->b, m["zz"]));
    m["c"] = 3;
    write(sprintf("%d %d\n", sizeof(m), m->size));
    mapping s = ([ "size" : 99 ]);
    write(sprintf("%d\n", s["size"]));
    write(sprintf("%O\n", ([ 1 : 2 ]) + ([ 1 : 3 ])));
    write(sprintf("%O\n", ([ 1 : 2 ]) | ([ 1 : 3 ])));
    write(sprintf("%O\n", ([ 1 : 2 ]) & ([ 1 : 3 ])));
    write(sprintf("%O\n", ([ 1 : 2, 3 : 4 ]) - ([ 1 : 0 ])));
    write(sprintf("%O\n", ([ 1 : 2 ]) ^ ([ 3 : 4 ])));
    write(sprintf("%O %O %d\n", m->delete("a"), m->delete("nope"), sizeof(m)));
    write(sprintf("%O %O\n", m_delete(m, "b"), m_delete(m, "b")));
    mixed pairs = ([ 1 : 2 ]);
    write(sprintf("%O\n", pairs->_items()));
    write(sprintf("%O %O\n", pairs->_search(1), pairs->_search(5)));
    write(sprintf("%O\n", aggregate_mapping("k", 1, "k", 2)));
    write(sprintf("%O\n", aggregate_mapping("odd")));
    mapping n = ([ 1 : "one", 2 : "two", 3 : "three" ]);
    int keys = 0;
    string texts = "";
    foreach (n; mixed k; mixed v) {
        keys += k;
        texts += v;
    }
    write(sprintf("%d %d\n", keys, sizeof(texts)));
    write(sprintf("%O %O\n", sort(indices(n)), sort(values(n))));
    mapping r = ([ 1 : "x", "x" : 2 ]);
    replace(r, "x", "y");
    write(sprintf("%O %O\n", r[1], r["x"]));
    write(sprintf("%O\n", random(([ 5 : 6 ]))));
    write(sprintf("%O\n", ([])));
    // Int keys read and written in a loop, a float key apart from the equal int key.
    mapping byInt = ([]);
    for (int i = -4; i < 8; i += 1)
        byInt[i & 3] = i;
    byInt[-5] = 9;
    byInt[1.0] = "float";
    int missing = byInt[42];
    write(sprintf("%O %O %O %O %O %d\n", byInt[3], byInt[1], byInt[-5], byInt[1.0], missing, sizeof(byInt)));
    // The verbose form: one entry a line after a count, a value of several lines kept
    // under its key.
    mixed verbose = ([ 1 : "one", 3 : ({ 2 }) ]);
    write(verbose->_sprintf('O', ([ "verbose" : 1 ])) + "\n");
    mixed one = ([ "k" : 1 ]);
    write(one->_sprintf('O', ([ "verbose" : 1 ])) + "\n");
    return 0;
}
