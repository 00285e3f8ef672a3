textures/mat/add
{
	{
		blendFunc GL_ONE GL_ONE
	}
}
textures/mat/filter
{
	{
		blendfunc filter
	}
}
textures/mat/dstzero
{
	{
		blendfunc gl_dst_color gl_zero
	}
}
textures/mat/alpharef
{
	{
		blendfunc blend
		alphafunc ge128
	}
}
textures/mat/lone
{
	{
		blendfunc gl_one
	}
}
textures/mat/solid
{
	{
		blendfunc gl_one gl_zero
	}
}
textures/mat/cullnone
{
	cull none
}
textures/mat/culldisable
{
	cull disable
}
textures/mat/culltwosided
{
	cull twosided
}
textures/mat/nolm
{
	surfaceparm nolightmap
}
textures/mat/lmstage
{
	{
		map $lightmap
	}
	{
		map textures/mat/detail.tga
	}
}
textures/mat/self
{
	{
		map textures/mat/self.tga
	}
}
textures/mat/three
{
	{
		map a
	}
	{
		map b
	}
	{
		map c
	}
}
