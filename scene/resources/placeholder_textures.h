#pragma once

// Textures that stand in for one whose pixels are not available: a size and a
// server-side placeholder texture, no image.

#include "core/math/vector2i.h"
#include "core/math/vector3i.h"
#include "scene/resources/texture.h"

class PlaceholderTexture2D : public Texture2D {
	GDCLASS(PlaceholderTexture2D, Texture2D);

	mutable RID rid;
	Size2 size = Size2(1, 1);

protected:
	static void _bind_methods();

public:
	void set_size(Size2 p_size);

	int get_width() const override;
	int get_height() const override;
	RID get_rid() const override;
	bool has_alpha() const override;
	Ref<Image> get_image() const override;

	PlaceholderTexture2D() {}
	~PlaceholderTexture2D() override;
};

class PlaceholderTexture3D : public Texture3D {
	GDCLASS(PlaceholderTexture3D, Texture3D);

	mutable RID rid;
	Vector3i size = Vector3i(1, 1, 1);

protected:
	static void _bind_methods();

public:
	void set_size(const Vector3i &p_size);
	Vector3i get_size() const { return size; }

	RID get_rid() const override;
	Image::Format get_format() const override { return Image::FORMAT_RGB8; }
	int get_width() const override { return size.x; }
	int get_height() const override { return size.y; }
	int get_depth() const override { return size.z; }
	bool has_mipmaps() const override { return false; }
	Vector<Ref<Image>> get_data() const override { return Vector<Ref<Image>>(); }

	PlaceholderTexture3D() {}
	~PlaceholderTexture3D() override;
};

class PlaceholderTextureLayered : public TextureLayered {
	GDCLASS(PlaceholderTextureLayered, TextureLayered);

	mutable RID rid;
	Size2i size = Size2i(1, 1);
	int layers = 1;
	LayeredType layered_type = LAYERED_TYPE_2D_ARRAY;

protected:
	static void _bind_methods();

public:
	void set_size(const Size2i &p_size);
	Size2i get_size() const { return size; }
	void set_layers(int p_layers) { layers = p_layers; }

	RID get_rid() const override;
	Image::Format get_format() const override { return Image::FORMAT_RGB8; }
	LayeredType get_layered_type() const override { return layered_type; }
	int get_width() const override { return size.width; }
	int get_height() const override { return size.height; }
	int get_layers() const override { return layers; }
	bool has_mipmaps() const override { return false; }
	Ref<Image> get_layer_data(int p_layer) const override { return Ref<Image>(); }

	explicit PlaceholderTextureLayered(LayeredType p_type) :
			layered_type(p_type) {}
	~PlaceholderTextureLayered() override;
};

class PlaceholderTexture2DArray : public PlaceholderTextureLayered {
	GDCLASS(PlaceholderTexture2DArray, PlaceholderTextureLayered);

public:
	PlaceholderTexture2DArray() :
			PlaceholderTextureLayered(LAYERED_TYPE_2D_ARRAY) {}
};

class PlaceholderCubemap : public PlaceholderTextureLayered {
	GDCLASS(PlaceholderCubemap, PlaceholderTextureLayered);

public:
	PlaceholderCubemap() :
			PlaceholderTextureLayered(LAYERED_TYPE_CUBEMAP) {}
};

class PlaceholderCubemapArray : public PlaceholderTextureLayered {
	GDCLASS(PlaceholderCubemapArray, PlaceholderTextureLayered);

public:
	PlaceholderCubemapArray() :
			PlaceholderTextureLayered(LAYERED_TYPE_CUBEMAP_ARRAY) {}
};
