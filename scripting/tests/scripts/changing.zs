// Loops whose bodies change the container they walk, and loops over strings.
int main()
{
    mapping m = ([ "a" : 1, "b" : 2, "c" : 3, "d" : 4, 5 : 5, 6 : 6 ]);
    int visited = 0;
    foreach (m; mixed k; mixed v) {
        m_delete(m, k);
        visited += 1;
    }
    write(sprintf("%d %O\n", visited, m));
    // Deleting a key ahead of the loop's position: it is never reached.
    mapping ahead = ([ 1 : "one", 2 : "two", 3 : "three" ]);
    string seen = "";
    foreach (ahead; mixed k; mixed v) {
        seen += v + " ";
        m_delete(ahead, 2);
    }
    write(seen + "\n");
    // Emptying the mapping, or adding to it, while the loop runs.
    mapping cleared = ([ 1 : 1, 2 : 2, 3 : 3 ]);
    visited = 0;
    foreach (cleared; mixed k; mixed v) {
        cleared = ([]);
        visited += 1;
    }
    write(sprintf("%d\n", visited));
    mapping same = ([ 1 : 1, 2 : 2 ]);
    visited = 0;
    foreach (same; mixed k; mixed v) {
        m_delete(same, 1);
        m_delete(same, 2);
        visited += 1;
    }
    write(sprintf("%d %d\n", visited, sizeof(same)));
    array a = ({ 1, 2, 3, 4 });
    visited = 0;
    foreach (a; int i; mixed v) {
        a -= ({ v });
        visited += 1;
    }
    write(sprintf("%d %O\n", visited, a));
    // Strings: the keys are the character positions, the values their code points.
    string text = "hé!";
    foreach (text; int i; int c)
        write(sprintf("%d:%d ", i, c));
    write("\n");
    string word = "";
    text = "abc";
    foreach (text, int c)
        word = sprintf("%c", c) + word;
    write(word + "\n");
    text = "";
    foreach (text, int c)
        write("never\n");
    mixed it = get_iterator("ab");
    write(sprintf("%O %O %O\n", it->index, it->value, it->next()));
    write(sprintf("%O %O %O %O\n", it->index, it->value, it->next(), !it));
    return 0;
}
