// Operations that would build too much, or that are refused, leave null behind.
int main()
{
    write(sprintf("%O\n", "" * 1e18));
    write(sprintf("%O\n", "" * 1e30));
    write(sprintf("%O\n", "ab" * 1e30));
    float huge = 1e30;
    write(sprintf("%O\n", "" * (huge * huge)));
    write(sprintf("%O\n", ("ab" * 2.5) + "|" + ("" * 3) + "|"));
    string earlier = sprintf("%s", "stale");
    mixed zero = 0;
    mixed y = 5 / zero;
    write(sprintf("%O\n", y));
    mixed s = "text";
    mixed z = s - 1;
    write(sprintf("%O\n", z));
    return 0;
}
