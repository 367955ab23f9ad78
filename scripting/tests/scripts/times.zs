// Engine times: made from seconds, a float or a clock reading; printed, cast,
// calculated with and compared. Values that are not times are refused, not read.
int main()
{
    mixed three = ZUtils.Time(3);
    write(sprintf("%O %O %O\n", three, (int)three, (float)three));
    mixed negative = ZUtils.Time(-1.5);
    write(sprintf("%O %O %O\n", negative, (int)negative, (float)negative));
    write(sprintf("%O %O\n", (float)ZUtils.Time(1000, 1000), (float)ZUtils.Time(3, 4)));
    mixed text = "x";
    mixed fresh = ZUtils.Time();
    write(sprintf("%O %O %O\n", fresh, fresh == 0, ZUtils.Time(text) == 0));
    write(sprintf("%O %O %O\n", (float)(three + 2), (float)(three - ZUtils.Time(0.5)), (float)(-three)));
    write(sprintf("%O %O %O\n", (float)(three * 3), (float)(three / ZUtils.Time(2)), (float)(three / 2)));
    write(sprintf("%O %O %O\n", (float)(ZUtils.Time(1.5) * ZUtils.Time(2)), (float)(three + ZUtils.Time(0.25)), (float)(+three)));
    write(sprintf("%O %O %O %O\n", three == 3, three == 3.0, ZUtils.Time(2) == 2.00001, three == ZUtils.Time(3)));
    write(sprintf("%O %O %O %O\n", three < 4, three > 2.5, three < ZUtils.Time(3), three > ZUtils.Time(-3)));
    write(sprintf("%O %O %O\n", three == "3", three->floor(ZUtils.Time(1.5)), three->ceil(ZUtils.Time(1.5))));
    write(sprintf("%O %O\n", three->ceil(ZUtils.Time(2)), (float)three->floor(ZUtils.Time(-1.5))));
    mixed tmax = three->tmax;
    write(sprintf("%O %O %O\n", tmax, three->tmin, tmax + 1 > tmax));
    write(sprintf("%O\n", three->now < 0));
    write(sprintf("%O\n", three + text));
    write(sprintf("%O\n", three < text));
    write(sprintf("%O\n", three / 0));
    write(sprintf("%O\n", (string)three));
    return 0;
}
