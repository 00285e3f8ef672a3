textures/fx/glow
{
	cull none
	{
		map textures/fx/glow.tga
		blendFunc GL_ONE GL_ONE
	}
}
