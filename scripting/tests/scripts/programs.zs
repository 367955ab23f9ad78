// Program values and the module "Program": names, members, parents, inheritance
// trees, and objects made by calling a program.
import Program;

class Z { int z = 1; }
class A { inherit Z; int a = 2; }
class B { int b = 3; }
class C {
    inherit A;
    inherit B;
    int c = 4;
}
class Pair {
    int left;
    int right;
    void create(int l, int r) { left = l; right = r; }
}

// A program compiled in a function whose string locals go when it returns: letting
// them go runs natives while the function hands its result back.
mixed compiledWithin(int value)
{
    string text = "int x = " + value + ";";
    mixed compiled = compile_string(text);
    mixed kept = compiled;
    return compiled;
}

int main()
{
    write(sprintf("%O %O %O\n", C, C->name, Z->indices));
    write(sprintf("%O %O\n", Program.inherit_list(C), C->parents));
    write(sprintf("%O\n", Program.inherit_tree(C)));
    write(sprintf("%d %d %d %d\n", Program.inherits(C, Z), Program.inherits(Z, C), Program.inherits(C, C),
                  Program.inherits(B, A)));
    write(sprintf("%O %O\n", C->uri, C->_doc()));
    array items = B->_items();
    array names = B->_indices();
    int same = sizeof(items) == sizeof(names);
    for (int i = 0; i < sizeof(items); i++)
        same = same && items[i]["key"] == names[i];
    write(sprintf("%d %d %O\n", same, sizeof(B->_values()) == sizeof(names), names[sizeof(names) - 1]));
    Pair made = Pair(1, 2);
    write(sprintf("%d %d\n", made->left, made->right));
    mixed pair = Pair;
    mixed wrong = pair(1);
    write(sprintf("%O\n", wrong));
    mixed module = Program;
    module->inherit_list();
    module->inherits(C, 5);
    write(sprintf("%O %O\n", programp(compiledWithin(7)), programp(compiledWithin(8))));
    return 0;
}
