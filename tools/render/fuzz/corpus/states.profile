profile main
variable hq { description "High" value true }
state int level [ 1 ] { default 4 minimum 2.9 }
state-block b { save StateDepthTest set StateDepthTest = true set StateClearColor = Vec4f (1, 0, 0, 1) set StateBlending = StateDepthTest [ 2 ] }
for i (0..2 5) { variable v${i} { } }
