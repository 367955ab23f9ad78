// Identifiers: read from and written as text, compared, generated, converted to
// network order and taken apart.
int main()
{
    mixed id = ZUtils.UUID("00112233-4455-6677-8899-AABBCCDDEEFF");
    write(sprintf("%O\n", id));
    write(sprintf("%x %x %x %O\n", id->data1, id->data2, id->data3, id->data4));
    write(sprintf("%O %O\n", ZUtils.UUID("{00112233-4455-6677-8899-aabbccddeeff}"), ZUtils.UUID("1-2-3")));
    mixed seven = 7;
    write(sprintf("%O %O\n", ZUtils.UUID("x") == id->Null, ZUtils.UUID(seven) == id->Null));
    mixed same = ZUtils.UUID("00112233-4455-6677-8899-aabbccddeeff");
    mixed later = ZUtils.UUID("00112234-0000-0000-0000-000000000000");
    write(sprintf("%O %O %O %O %O\n", id == same, id == 7, id < id, id < later, later > id));
    mixed a = ZUtils.UUID();
    mixed b = ZUtils.UUID();
    write(sprintf("%O %O\n", a == b, a == id->Null));
    mixed random = ZUtils.UUID("00000000-0000-0000-0000-000000000000");
    write(sprintf("%O ", random->createRandom()));
    write(sprintf("%x %x\n", random->data3 >> 12, random->data4[0] >> 6));
    mixed timed = ZUtils.UUID("00000000-0000-0000-0000-000000000000");
    write(sprintf("%O %x\n", timed->createTimeBased(), timed->data3 >> 12));
    mixed named = ZUtils.UUID("00000000-0000-0000-0000-000000000000");
    mixed again = ZUtils.UUID("00000000-0000-0000-0000-000000000000");
    named->createNameBased(id, "name");
    again->createNameBased(id, "name");
    write(sprintf("%O %x\n", named == again, named->data3 >> 12));
    id->toNetwork();
    write(sprintf("%x\n", id->data1));
    id->fromNetwork();
    write(sprintf("%O\n", id == same));
    string text = "";
    id->encode(text);
    write(text + "\n");
    id->decode("ffffffff-0000-0000-0000-000000000000");
    write(sprintf("%O %O\n", id->data1, id->data1 < 0));
    id->clear();
    write(sprintf("%O\n", id));
    mixed target = ZUtils.UUID();
    write(sprintf("%O %O\n", id->generateRandom(target, 1000), target == id->Null));
    write(sprintf("%O\n", id->generateTimeBased(target, 2)));
    write(sprintf("%O\n", id->generateRandom(seven, 1)));
    return 0;
}
