int x = 1;
class A(int a) { int f(int b) { return a + b; } }
