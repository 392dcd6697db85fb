#pragma once

// Textures that stand in for one whose pixels are not available: a size and a
// server-side placeholder texture, no image.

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
