// The arrow functions of predef: members read and written by name, on predef itself
// (where scripts write "->") and on other values, with their argument limits.
class Point {
    int x = 1;
    int y = 2;
    int moved() { return x + y; }
}
class Hooked {
    mixed `->(string name) { return "hooked " + name; }
    // "this" names the object; it is no member read through "->".
    void create() { write(sprintf("%O\n", this)); }
}

int main()
{
    // predef's own members through its "->" and "[]".
    write(sprintf("%O %O %O\n", predef->sizeof("abc"), predef["strlen"]("ab"), predef->nosuch));
    predef->nosuch = 1;
    mixed module = predef;
    write(sprintf("%O %O\n", module->true, module["false"]));
    module->write = 1;
    // The functions on other values: the value's own arrow member first.
    Point p = Point();
    Hooked hooked = Hooked();
    mixed arrow = `->;
    mixed arrowAssign = `->=;
    write(sprintf("%O %O %O\n", arrow(p, "x"), arrow(hooked, "z"), arrow(([ "k": 3 ]), "k")));
    write(sprintf("%O %O\n", arrowAssign(p, "y", 5), p->y));
    write(sprintf("%O\n", arrow(p, "nosuch")));
    arrowAssign(p, "nosuch", 1);
    arrowAssign(p, "moved", 1);
    // Argument limits and operand checks.
    arrow(p, "x", 1);
    arrowAssign(p, "x", 1, 2);
    arrow();
    arrowAssign(p);
    arrow(p, 1);
    arrow(null, "x");
    arrowAssign(0, "x", 1);
    return 0;
}
