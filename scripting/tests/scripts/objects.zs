// The object type's members on script objects: reading and writing members by name
// and listing them as items; a program's own members come first.
class Point {
    int x = 1;
    int y = 2;
    int moved() { return x + y; }
}
class Base { int b = 7; }
class Derived {
    inherit Base;
    int d = 8;
}
class Listed {
    int hidden = 1;
    array _items() { return ({ "own items" }); }
}

int main()
{
    Point p = Point();
    mixed m = p;
    write(sprintf("%O %O %O\n", m["x"], m->`[]("y"), m->`->("x")));
    m["y"] = 4;
    write(sprintf("%O %O %O\n", p->y, m->`[]=("x", 3), m->`->=("y", 6)));
    write(sprintf("%O %O\n", p->x, p->y));
    write(sprintf("%O\n", m->_items()));
    write(sprintf("%O\n", Derived()->_items()));
    write(sprintf("%O\n", Listed()->_items()));
    // Members that the object lacks, refused writes and wrong operands.
    write(sprintf("%O\n", m["nosuch"]));
    m["nosuch"] = 1;
    m["moved"] = 1;
    m->`[](1);
    m->`[]();
    m->`[]=("x");
    return 0;
}
