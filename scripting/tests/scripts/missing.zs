// Calling a method an object lacks names the variable, the method and the arguments;
// the call's result is null.
class Point {
    int x = 1;
    void own() { this->gone(2); }
}

int main()
{
    mixed m = Point();
    m->nosuch();
    mixed r = m->other(1, "two");
    write(sprintf("%O\n", r));
    m->own();
    mixed f = 0;
    f(3);
    return 0;
}
