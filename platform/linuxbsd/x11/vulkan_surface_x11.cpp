#include "platform/linuxbsd/x11/vulkan_surface_x11.h"

#include "core/error/error_macros.h"

#include <X11/Xlib.h>

#define VK_USE_PLATFORM_XLIB_KHR
#include <vulkan/vulkan.h>

namespace VulkanSurfaceX11 {

const char *get_platform_surface_extension() {
	return VK_KHR_XLIB_SURFACE_EXTENSION_NAME;
}

Error create_surface(void *p_vk_instance, void *p_x11_display, uint64_t p_x11_window, const void *p_allocation_callbacks, uint64_t &r_surface) {
	r_surface = 0;
	ERR_FAIL_NULL_V(p_vk_instance, ERR_INVALID_PARAMETER);
	ERR_FAIL_NULL_V(p_x11_display, ERR_INVALID_PARAMETER);
	VkInstance instance = (VkInstance)p_vk_instance;
	PFN_vkCreateXlibSurfaceKHR create = (PFN_vkCreateXlibSurfaceKHR)vkGetInstanceProcAddr(instance, "vkCreateXlibSurfaceKHR");
	ERR_FAIL_NULL_V_MSG(create, ERR_UNAVAILABLE, "The Vulkan instance was created without VK_KHR_xlib_surface.");
	VkXlibSurfaceCreateInfoKHR info = {};
	info.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
	info.dpy = (Display *)p_x11_display;
	info.window = (::Window)p_x11_window;
	VkSurfaceKHR surface = VK_NULL_HANDLE;
	const VkResult err = create(instance, &info, (const VkAllocationCallbacks *)p_allocation_callbacks, &surface);
	ERR_FAIL_COND_V(err != VK_SUCCESS, ERR_CANT_CREATE);
	r_surface = (uint64_t)surface;
	return OK;
}

void destroy_surface(void *p_vk_instance, uint64_t p_surface, const void *p_allocation_callbacks) {
	if (!p_vk_instance || !p_surface) {
		return;
	}
	VkInstance instance = (VkInstance)p_vk_instance;
	PFN_vkDestroySurfaceKHR destroy = (PFN_vkDestroySurfaceKHR)vkGetInstanceProcAddr(instance, "vkDestroySurfaceKHR");
	if (destroy) {
		destroy(instance, (VkSurfaceKHR)p_surface, (const VkAllocationCallbacks *)p_allocation_callbacks);
	}
}

} // namespace VulkanSurfaceX11
