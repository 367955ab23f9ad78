profile p
wii-tev a { set StateTevColorInA = TevColorC0 set StateTevOp [ 1 ] = TevSub set StateAlphaWrite = true }
wii-indirecttev b { set StateAlphaWrite = 1 }
shader-class c { shader-class-type t wii-program-states { set StateProgramTevColor [ 1 ] = Vec4b (1, 2, 3, 4) sampler "s" = x } wii-tev-stages { a b } }
wii-texture w { clip "g.png" wrap WrapRepeat WrapClampToEdge }
wii-render-texture r { border-color = Vec4f = (0, 0, 0, 1) extent-scaled 0.5 high2Pow buffer-component ComponentRGB }
ps3-state-block q { set StateTextureConvolutionFilter = Gaussian }
