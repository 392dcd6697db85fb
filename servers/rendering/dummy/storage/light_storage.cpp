#include "servers/rendering/dummy/storage/light_storage.h"

RendererDummy::LightStorage *RendererDummy::LightStorage::singleton = nullptr;
