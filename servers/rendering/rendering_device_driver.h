#pragma once

#include "core/math/vector2i.h"
#include "core/object/ref_counted.h"
#include "servers/rendering/rendering_device_commons.h"

// Interface of one graphics API driver. It holds the driver-level records;
// operations a driver does not override keep the defaults below.
class RenderingDeviceDriver : public RenderingDeviceCommons {
public:
	// Opaque handle of a driver object.
	struct ID {
		uint64_t id = 0;
		ID() = default;
		ID(uint64_t p_id) :
				id(p_id) {}
		explicit operator bool() const { return id != 0; }
		bool operator==(const ID &p_other) const { return id == p_other.id; }
		bool operator!=(const ID &p_other) const { return id != p_other.id; }
	};

#define VOREL_DRIVER_ID_TYPE(m_name)             \
	struct m_name : public ID {                  \
		m_name() = default;                      \
		m_name(uint64_t p_id) :                  \
				ID(p_id) {}                      \
		m_name(const ID &p_other) :              \
				ID(p_other.id) {}                \
	};

	VOREL_DRIVER_ID_TYPE(ShaderID)
	VOREL_DRIVER_ID_TYPE(SwapChainID)
	VOREL_DRIVER_ID_TYPE(TextureID)
	VOREL_DRIVER_ID_TYPE(BufferID)
	VOREL_DRIVER_ID_TYPE(UniformSetID)
#undef VOREL_DRIVER_ID_TYPE

	enum DeviceFamily : int {
		DEVICE_UNKNOWN,
		DEVICE_OPENGL,
		DEVICE_VULKAN,
		DEVICE_DIRECTX,
		DEVICE_METAL,
	};

	struct Capabilities {
		DeviceFamily device_family = DEVICE_UNKNOWN;
		uint32_t version_major = 1;
		uint32_t version_minor = 0;
	};

	struct MultiviewCapabilities {
		bool is_supported = false;
		bool geometry_shader_is_supported = false;
		bool tessellation_shader_is_supported = false;
		uint32_t max_view_count = 0;
		uint32_t max_instance_count = 0;
	};

	struct FragmentShadingRateCapabilities {
		Size2i min_texel_size;
		Size2i max_texel_size;
		Size2i max_fragment_size;
		bool pipeline_supported = false;
		bool primitive_supported = false;
		bool attachment_supported = false;
	};

	struct FragmentDensityMapCapabilities {
		Size2i min_texel_size;
		Size2i max_texel_size;
		Size2i offset_granularity;
		bool attachment_supported = false;
		bool dynamic_attachment_supported = false;
		bool non_subsampled_images_supported = false;
		bool invocations_supported = false;
		bool offset_supported = false;
	};

	enum AttachmentLoadOp : int {
		ATTACHMENT_LOAD_OP_LOAD,
		ATTACHMENT_LOAD_OP_CLEAR,
		ATTACHMENT_LOAD_OP_DONT_CARE,
	};

	enum AttachmentStoreOp : int {
		ATTACHMENT_STORE_OP_STORE,
		ATTACHMENT_STORE_OP_DONT_CARE,
	};

	enum TextureLayout : int {
		TEXTURE_LAYOUT_UNDEFINED,
		TEXTURE_LAYOUT_GENERAL,
		TEXTURE_LAYOUT_STORAGE_OPTIMAL,
		TEXTURE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
		TEXTURE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
		TEXTURE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL,
		TEXTURE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
		TEXTURE_LAYOUT_COPY_SRC_OPTIMAL,
		TEXTURE_LAYOUT_TRANSFER_DST_OPTIMAL,
		TEXTURE_LAYOUT_RESOLVE_SRC_OPTIMAL,
		TEXTURE_LAYOUT_RESOLVE_DST_OPTIMAL,
		TEXTURE_LAYOUT_FRAGMENT_SHADING_RATE_ATTACHMENT_OPTIMAL,
		TEXTURE_LAYOUT_FRAGMENT_DENSITY_MAP_ATTACHMENT_OPTIMAL,
		TEXTURE_LAYOUT_MAX,
	};

	enum TextureAspectBits : int {
		TEXTURE_ASPECT_COLOR_BIT = (1 << 0),
		TEXTURE_ASPECT_DEPTH_BIT = (1 << 1),
		TEXTURE_ASPECT_STENCIL_BIT = (1 << 2),
	};

	struct Attachment {
		DataFormat format = DATA_FORMAT_MAX;
		TextureSamples samples = TEXTURE_SAMPLES_MAX;
		AttachmentLoadOp load_op = ATTACHMENT_LOAD_OP_DONT_CARE;
		AttachmentStoreOp store_op = ATTACHMENT_STORE_OP_DONT_CARE;
		AttachmentLoadOp stencil_load_op = ATTACHMENT_LOAD_OP_DONT_CARE;
		AttachmentStoreOp stencil_store_op = ATTACHMENT_STORE_OP_DONT_CARE;
		TextureLayout initial_layout = TEXTURE_LAYOUT_UNDEFINED;
		TextureLayout final_layout = TEXTURE_LAYOUT_UNDEFINED;
	};

	struct AttachmentReference {
		static const uint32_t UNUSED = 0xFFFFFFFF;
		uint32_t attachment = UNUSED;
		TextureLayout layout = TEXTURE_LAYOUT_UNDEFINED;
		uint32_t aspect = 0; // TextureAspectBits
	};

	struct Subpass {
		Vector<AttachmentReference> input_references;
		Vector<AttachmentReference> color_references;
		AttachmentReference depth_stencil_reference;
		AttachmentReference depth_resolve_reference;
		Vector<AttachmentReference> resolve_references;
		Vector<uint32_t> preserve_attachments;
		AttachmentReference fragment_shading_rate_reference;
		Size2i fragment_shading_rate_texel_size;
	};

	struct BoundUniform {
		UniformType type = UNIFORM_TYPE_MAX;
		uint32_t binding = 0xFFFFFFFF;
		Vector<ID> ids;
		bool immutable_sampler = false;

		bool is_dynamic() const {
			return type == UNIFORM_TYPE_UNIFORM_BUFFER_DYNAMIC || type == UNIFORM_TYPE_STORAGE_BUFFER_DYNAMIC;
		}
	};

	struct RenderPassClearValue {
		Color color = Color(0, 0, 0, 1);
	};

	virtual ~RenderingDeviceDriver() = default;

	virtual uint64_t shader_get_layout_hash(ShaderID p_shader) { return 0; }
	virtual int swap_chain_get_pre_rotation_degrees(SwapChainID p_swap_chain) { return 0; }
	virtual void linear_uniform_set_pools_reset(int p_linear_pool_index) {}
	virtual bool uniform_sets_have_linear_pools() const { return false; }
};

// Factory of shader containers in one driver's shader binary format.
class RenderingShaderContainer;

class RenderingShaderContainerFormat : public RenderingDeviceCommons {
public:
	virtual ~RenderingShaderContainerFormat() = default;
	virtual Ref<RenderingShaderContainer> create_container() const = 0;
	virtual uint32_t get_shader_language_version() const = 0;
	virtual uint32_t get_shader_spirv_version() const = 0;
};
