// A method runs on the object it was called on, whatever the variable that held it
// holds meanwhile, and its answer may replace that very variable.
class Box {
    int v = 0;
    int run(function f) { f(); return v; }
    Box self() { return this; }
    int grow() { v += 1; return v; }
    int touch() { return this->nosuch(); }
}

int main()
{
    Box b = Box();
    b->v = 1;
    function swap = lambda() { b = Box(); };
    write(sprintf("%O %O\n", b->run(swap), b->v));
    Box n = Box();
    n->v = 5;
    n = n->self();
    write(sprintf("%O\n", n->grow()));
    for (int i = 0; i < 3; i += 1)
        n->grow();
    write(sprintf("%O\n", n->v));
    n = n->self()->self();
    write(sprintf("%O\n", n->grow()));
    // An error inside the method names the object by its type, not by the caller's variable.
    n->touch();
    return 0;
}
