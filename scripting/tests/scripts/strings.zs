// String members: indexing, slicing, splitting, searching and editing.
int main()
{
    string s = "hello";
    write(sprintf("%d %d %d\n", s[0], s[-1], sizeof(s)));
    write(s[1..3] + "|" + s[-3..-1] + "|" + s[3..1] + "|\n");
    write(sprintf("%O\n", "a,b,c," / ","));
    write(sprintf("%O\n", ",a" / ","));
    write(sprintf("%O %O\n", "abcde" / 2, "abcde" / 2.0));
    write(("abcde" % 2) + "|" + ("abcde" % 5) + "|\n");
    write(("abcd" * 2.5) + "|" + ("ab" * 0) + "|\n");
    write(("banana" - "an") + "\n");
    write(sprintf("%d %d %d %d\n", s->find("ll"), s->find('o'), s->findReverse('l'), s->contains('z')));
    write(sprintf("%d %d\n", s->startsWith("he"), s->endsWith("lo")));
    write(s->remove(1, 3) + " " + s->insert("XY", 2) + " " + s->replace("J", 0, 1) + " " + s->truncate(2) + "\n");
    write("a-b-a"->substitute("a", "xx") + "\n");
    write("  two  words  "->trim_whites() + "|" + "\t x \n"->trim_all_whites() + "|\n");
    write("two words"->capitalize() + "\n");
    write(sprintf("%d %d %d\n", "abc" < "abd", "b" > "a", "abc"->compare("abd")));
    write(sprintf("%d %d\n", "x" + "y" == "xy", "xy" == 1));
    write(sprintf("%d %d\n", (int)"42", (int)"7" + 1));
    write(sprintf("%O\n", (float)"2.5"));
    write(upper_case("MiXed") + lower_case("MiXed") + reverse("abc") + "\n");
    write(replace("a.b.c", ".", "::") + "\n");
    write(sprintf("%d %d\n", strlen("hé"), sizeof("hé")));
    write(sprintf("%O\n", indices("abc")));
    // Appending: a copy keeps its text; a grown text equals texts made before and after it
    // and finds their mapping keys; appending a text to itself doubles it.
    string built = "";
    for (int i = 0; i < 50; i += 1)
        built += "ab";
    string kept = built;
    built += "c";
    string grown = "q";
    grown += "r";
    string twice = "ab";
    twice += twice;
    mapping byText = ([ "abab" : 1, "qr" : 2 ]);
    write(sprintf("%d %d %d %d\n", sizeof(built), sizeof(kept), built[-1], kept[-1]));
    write(sprintf("%d %d %d %d %O\n", grown == "qr", grown == sprintf("%s%s", "q", "r"), byText[grown], byText[twice], twice));
    int outside = s[5];
    outside = ""[0];
    string huge = "a" * 999999999;
    return 0;
}
