foreach (m; k; v) { switch (k) { case 1 .. 5: break; default: x[2..] = "a\n"; } }
