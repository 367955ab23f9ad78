// Casts of strings to symbols, programs and objects; compiling and running module files.
int main()
{
    symbol first = (symbol)"cast.test.symbol";
    symbol again = (symbol)"cast.test.symbol";
    write(sprintf("%d %d %O\n", first == again, (int)first != 0, (string)first));
    string empty = "";
    symbol invalid = (symbol)empty;
    write(sprintf("%O %O %d %O\n", (int)invalid, invalid, first->textLength, first->text));
    string name = "scripts.modules.castable";
    program made = (program)name;
    mixed any = made;
    write(sprintf("%d\n", programp(any)));
    object instance = (object)name;
    write(sprintf("%O\n", instance->greeting));
    write(sprintf("%O %O\n", run_file(name, "a", "b"), programp(compile_file(name))));
    string nowhere = "scripts.modules.nowhere";
    mixed missing = (program)nowhere;
    write(sprintf("%O\n", missing));
    return 0;
}
