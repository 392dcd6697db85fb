#pragma once

// Vulkan surfaces on X windows ("VK_KHR_xlib_surface"), for the Vulkan
// rendering context. Handles are passed as integers so that this header needs
// no Vulkan or X header.

#include "core/error/error_list.h"

#include <cstdint>

namespace VulkanSurfaceX11 {

// The instance extension the surfaces need, besides "VK_KHR_surface".
const char *get_platform_surface_extension();

// Makes a surface for an X window on an instance created with the extension
// above; r_surface receives the VkSurfaceKHR handle.
Error create_surface(void *p_vk_instance, void *p_x11_display, uint64_t p_x11_window, const void *p_allocation_callbacks, uint64_t &r_surface);
void destroy_surface(void *p_vk_instance, uint64_t p_surface, const void *p_allocation_callbacks);

} // namespace VulkanSurfaceX11
