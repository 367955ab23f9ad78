profile p
render-texture rt { extent-scaled 0.5 high2Pow levels 2 minFilter FilterLinear wrap WrapRepeat WrapClampToEdge border-color Vec4f (0, 1, 0, 1) }
render-target t { color0 rt [ 0 ] depth DEFAULT_DEPTH }
virtual-renderable slot { }
renderable r { phase PhaseShadowCast0 + 1 clear { color depth } set-target t filter { state StateDepthTest == true variable hq } }
