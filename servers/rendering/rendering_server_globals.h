#pragma once

class RendererCanvasCull;
class RendererCanvasRender;
class RendererCameraAttributes;
class RendererCompositor;
class RendererFog;
class RendererGI;
class RendererLightStorage;
class RendererMaterialStorage;
class RendererMeshStorage;
class RendererParticlesStorage;
class RendererTextureStorage;
class RendererUtilities;
class RendererViewport;
class RenderingMethod;

// The renderer components, set once when the server starts and cleared when
// it finishes.
namespace RenderingServerGlobals {

extern bool threaded;

extern RendererUtilities *utilities;
extern RendererLightStorage *light_storage;
extern RendererMaterialStorage *material_storage;
extern RendererMeshStorage *mesh_storage;
extern RendererParticlesStorage *particles_storage;
extern RendererTextureStorage *texture_storage;
extern RendererGI *gi;
extern RendererFog *fog;
extern RendererCameraAttributes *camera_attributes;
extern RendererCanvasRender *canvas_render;
extern RendererCompositor *rasterizer;

extern RendererCanvasCull *canvas;
extern RendererViewport *viewport;
extern RenderingMethod *scene;

} // namespace RenderingServerGlobals

namespace RSG = RenderingServerGlobals;
