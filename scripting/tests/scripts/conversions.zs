// The key and the value of a loop are each converted to the type their target declares.
int main()
{
    mapping m = ([ "1" : "one" ]);
    foreach (m; int k; string v)
        write(sprintf("%O %O\n", k, v));
    mixed q = ([ 2 : "two" ]);
    foreach (q; int k; mixed v)
        write(sprintf("%O %O\n", k, v));
    array a = ({ "3" });
    foreach (a; mixed i; int n)
        write(sprintf("%O %O\n", i, n));
    mapping(string:mixed) s = ([ "4" : 4.5 ]);
    foreach (s; string k; float f)
        write(sprintf("%O %O\n", k, f));
    return 0;
}
