textures/base/all
{
	surfaceparm trans
	cull none
	{
		map base.tga
		tcmod scroll 0.5 -0.25
		tcmod rotate 33
		tcmod scale 2 2
		tcmod stretch sin 1 0.5 0 1
		tcmod turb 0 0.1 0 0.2
		rgbgen wave triangle 0.5 0.5 0 2
		depthfunc equal
		blendfunc gl_src_alpha
	}
	{
		animmap 0 a b c
		deformvertexes wave 64 square 1 2 0 1
		deformvertexes bulge 2 3 1
		deformvertexes autosprite2
		tcgen environment
		alphafunc gt0
		depthwrite
	}
	{
		clampmap c.jpg
		rgbgen vertex
		tcgen lightmap
	}
	{
		map $lightmap
		rgbgen identity
		blendfunc filter
	}
}
