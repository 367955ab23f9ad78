namespace A { enum E { X = 1 << 3, Y, Z = (X | Y) ? 2 : 3 }; typedef void (*F)(int a, ...); }
