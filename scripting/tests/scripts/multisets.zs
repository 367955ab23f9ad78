// Multisets: literals keep their elements in order; printing, sizes, the type test and
// the members that multisets lack.
int main()
{
    multiset(int) numbers = (< 1, 2, 3 >);
    multiset empty = (< >);
    write(sprintf("%O %O\n", numbers, empty));
    mixed counted = numbers;
    mixed none = empty;
    write(sprintf("%d %d %d %d\n", sizeof(counted), numbers->size, sizeof(none), multisetp(numbers)));
    write(sprintf("%O\n", aggregate_multiset("a", ({ 1 }), 2.5)));
    mixed verbose = (< 1, "two" >);
    write(verbose->_sprintf('O', ([ "verbose" : 1 ])) + "\n");
    mixed one = (< 7 >);
    write(one->_sprintf('O', ([ "verbose" : 1 ])) + "\n");
    write(sprintf("%O %O\n", random(one), random(empty)));
    mixed lacking = numbers;
    lacking->_indices();
    lacking->_values();
    lacking->_equal(numbers);
    return 0;
}
