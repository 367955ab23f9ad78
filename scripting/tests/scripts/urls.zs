// URLs: parsed into their parts, resolved against a base, compared and printed.
int main()
{
    mixed url = ZIO.URL("http://user:secret@example.org:8080/docs/page.html?x=1#top");
    write(sprintf("%O\n", url));
    write(sprintf("%s|%s|%s|%s|%s|%s|%d\n", url->scheme, url->authority, url->user, url->password, url->host,
                  url->port, url->portNumber));
    write(sprintf("%s|%s|%s|%s|%s\n", url->path, url->branch, url->leaf, url->extension, url->schemeSpecific));
    write(sprintf("%d %s %d %s %d\n", url->hasQuery, url->query, url->hasFragment, url->fragment, url->valid));
    mixed empty = ZIO.URL();
    write(sprintf("%O %O %O %O %O %O\n", empty, empty->scheme, empty->valid, empty->portNumber, empty->hasQuery,
                  empty->hasFragment));
    mixed windows = ZIO.URL("C:\\games\\data\\x.z2");
    write(sprintf("%s %s\n", windows->scheme, windows->all));
    write(sprintf("%O %O\n", ZIO.URL("http://a/b") == ZIO.URL("http://a/b"), ZIO.URL("http://a/b") == ZIO.URL("http://A/b")));
    write(sprintf("%O %O\n", url == 0, url == "text"));
    write(sprintf("%d %d\n", ZIO.URL("http://host/x")->portNumber, ZIO.URL("http://host:12ab/x")->portNumber));
    write(sprintf("%O\n", (string)url == url->all));
    mixed five = 5;
    mixed number = ZIO.URL(five);
    write(sprintf("%O %O\n", number->scheme, number->all));
    mixed base = ZIO.URL("root:/data/levels/x.z2");
    write(sprintf("%s\n", ZIO.URL(base, "../shaders/y.z2")->all));
    mixed text = "text";
    mixed wrong = ZIO.URL(text, "y.z2");
    write(sprintf("%O\n", (int)url));
    return 0;
}
