// A module that the casts test compiles from its file name.
string greeting = "made from a file";
int main(int count, array arguments) { return count * 10 + sizeof(arguments); }
