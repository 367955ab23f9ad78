// The tolerant "equals" of the ZMath value types takes the other value and, optionally,
// the tolerance (0.001 without one); modff and sincos set the variables they are given.
import ZMath;
class Split {
    float whole = 0.0;
    float cosine = 0.0;
    float run() { ZMath.modff(-2.5, whole); ZMath.sincos(cosine, 0.0); return whole + cosine; }
}
float top = 0.0;
int main()
{
    ZMath.Vec3f v = ZMath.Vec3f(1, 2, 3);
    write(sprintf("%O %O %O\n", v->equals(ZMath.Vec3f(1, 2, 3.0005)), v->equals(ZMath.Vec3f(1, 2, 3.002)),
                  v->equals(ZMath.Vec3f(1, 2, 3.002), 0.01)));
    ZMath.Vec2f w = ZMath.Vec2f(1, 2);
    ZMath.Vec4f x = ZMath.Vec4f(1, 2, 3, 4);
    write(sprintf("%O %O\n", w->equals(ZMath.Vec2f(1.0005, 2)), x->equals(ZMath.Vec4f(1, 2, 3, 4.002))));
    ZMath.Quat4f q = ZMath.Quat4f(0, 0, 0, 1);
    write(sprintf("%O %O\n", q->equals(ZMath.Quat4f(0.0005, 0, 0, 1)), q->equals(ZMath.Quat4f(0.002, 0, 0, 1))));
    ZMath.Box2f b = ZMath.Box2f(0, 0, 1, 1);
    write(sprintf("%O %O\n", b->equals(ZMath.Box2f(0, 0, 1, 1.0005)), b->equals(ZMath.Box2f(0, 0, 1, 1.002), 0.01)));
    float here = 0.0;
    mixed any = 0;
    write(sprintf("%O %O %O\n", ZMath.modff(-2.5, here), here, ZMath.sincosf(any, 0)));
    ZMath.modff(7.25, top);
    write(sprintf("%O %O %O\n", any, top, Split()->run()));
    return 0;
}
