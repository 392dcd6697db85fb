#include "scene/register_scene_types.h"

#include "core/config/project_settings.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "scene/3d/audio_listener_3d.h"
#include "scene/3d/camera_3d.h"
#include "scene/3d/marker_3d.h"
#include "scene/3d/node_3d.h"
#include "scene/3d/velocity_tracker_3d.h"
#include "scene/animation/tween.h"
#include "scene/debugger/scene_debugger.h"
#include "scene/main/http_request.h"
#include "scene/main/instance_placeholder.h"
#include "scene/main/missing_node.h"
#include "scene/main/multiplayer_api.h"
#include "scene/main/multiplayer_peer.h"
#include "scene/main/node.h"
#include "scene/main/resource_preloader.h"
#include "scene/main/scene_tree.h"
#include "scene/main/shader_globals_override.h"
#include "scene/main/status_indicator.h"
#include "scene/main/timer.h"
#include "scene/main/viewport.h"
#include "scene/main/window.h"
#include "scene/resources/3d/world_3d.h"
#include "scene/resources/bit_map.h"
#include "scene/resources/color_palette.h"
#include "scene/resources/curve.h"
#include "scene/resources/gradient.h"
#include "scene/resources/image_texture.h"
#include "scene/resources/material.h"
#include "scene/resources/mesh.h"
#include "scene/resources/navigation_mesh.h"
#include "scene/resources/navigation_mesh_source_geometry_data_2d.h"
#include "scene/resources/navigation_mesh_source_geometry_data_3d.h"
#include "scene/resources/navigation_polygon.h"
#include "scene/resources/packed_scene.h"
#include "scene/resources/physics_material.h"
#include "scene/resources/placeholder_textures.h"
#include "scene/resources/resource_format_lmres.h"
#include "scene/resources/resource_format_text.h"
#include "scene/resources/texture.h"
#include "scene/scene_string_names.h"
#include "servers/display/display_server.h"

// Classes are registered in a fixed order, group by group. Lines left as
// comments name classes the engine does not have yet, at the place where
// they are to be registered.

namespace {

} // namespace

static Ref<ResourceFormatSaverText> resource_saver_text;
static Ref<ResourceFormatLoaderText> resource_loader_text;
static Ref<ResourceFormatLoaderLMres> resource_loader_lmres;
static Ref<ResourceFormatSaverLMres> resource_saver_lmres;

void register_scene_layer_names() {
	for (int i = 0; i < 20; i++) {
		GLOBAL_DEF_BASIC(vformat("%s/layer_%d", "layer_names/2d_render", i + 1), "");
		GLOBAL_DEF_BASIC(vformat("%s/layer_%d", "layer_names/3d_render", i + 1), "");
	}
	for (int i = 0; i < 32; i++) {
		GLOBAL_DEF_BASIC(vformat("%s/layer_%d", "layer_names/2d_physics", i + 1), "");
		GLOBAL_DEF_BASIC(vformat("%s/layer_%d", "layer_names/2d_navigation", i + 1), "");
		GLOBAL_DEF_BASIC(vformat("%s/layer_%d", "layer_names/3d_physics", i + 1), "");
		GLOBAL_DEF_BASIC(vformat("%s/layer_%d", "layer_names/3d_navigation", i + 1), "");
	}
	for (int i = 0; i < 32; i++) {
		GLOBAL_DEF_BASIC(vformat("%s/layer_%d", "layer_names/avoidance", i + 1), "");
	}
}

namespace {

// Old class names and the classes that replace them.
const char *const compatibility_aliases[][2] = {
	{ "AStar", "AStar3D" },
	{ "BoneAttachment", "BoneAttachment3D" },
	{ "Camera", "Camera3D" },
	{ "ClippedCamera", "ClippedCamera3D" },
	{ "CSGBox", "CSGBox3D" },
	{ "CSGCombiner", "CSGCombiner3D" },
	{ "CSGCylinder", "CSGCylinder3D" },
	{ "CSGMesh", "CSGMesh3D" },
	{ "CSGPolygon", "CSGPolygon3D" },
	{ "CSGPrimitive", "CSGPrimitive3D" },
	{ "CSGShape", "CSGShape3D" },
	{ "CSGSphere", "CSGSphere3D" },
	{ "CSGTorus", "CSGTorus3D" },
	{ "Light", "Light3D" },
	{ "MeshInstance", "MeshInstance3D" },
	{ "MultiMeshInstance", "MultiMeshInstance3D" },
	{ "NavigationAgent", "NavigationAgent3D" },
	{ "NavigationObstacle", "NavigationObstacle3D" },
	{ "NavigationRegion", "NavigationRegion3D" },
	{ "NavigationServer", "NavigationServer3D" },
	{ "OmniLight", "OmniLight3D" },
	{ "Path", "Path3D" },
	{ "PathFollow", "PathFollow3D" },
	{ "RemoteTransform", "RemoteTransform3D" },
	{ "Skeleton", "Skeleton3D" },
	{ "SkeletonIK", "SkeletonIK3D" },
	{ "SpotLight", "SpotLight3D" },
	{ "StaticBody", "StaticBody3D" },
	{ "World", "World3D" },
	{ "Area", "Area3D" },
	{ "BoxShape", "BoxShape3D" },
	{ "CapsuleShape", "CapsuleShape3D" },
	{ "CollisionObject", "CollisionObject3D" },
	{ "CollisionPolygon", "CollisionPolygon3D" },
	{ "CollisionShape", "CollisionShape3D" },
	{ "ConcavePolygonShape", "ConcavePolygonShape3D" },
	{ "ConeTwistJoint", "ConeTwistJoint3D" },
	{ "ConvexPolygonShape", "ConvexPolygonShape3D" },
	{ "CPUParticles", "CPUParticles3D" },
	{ "CylinderShape", "CylinderShape3D" },
	{ "DirectionalLight", "DirectionalLight3D" },
	{ "Generic6DOFJoint", "Generic6DOFJoint3D" },
	{ "HeightMapShape", "HeightMapShape3D" },
	{ "HingeJoint", "HingeJoint3D" },
	{ "Joint", "Joint3D" },
	{ "KinematicCollision", "KinematicCollision3D" },
	{ "PhysicsBody", "PhysicsBody3D" },
	{ "PhysicalBone", "PhysicalBone3D" },
	{ "PhysicsDirectBodyState", "PhysicsDirectBodyState3D" },
	{ "PhysicsDirectSpaceState", "PhysicsDirectSpaceState3D" },
	{ "PhysicsServer", "PhysicsServer3D" },
	{ "PhysicsShapeQueryParameters", "PhysicsShapeQueryParameters3D" },
	{ "PinJoint", "PinJoint3D" },
	{ "RayCast", "RayCast3D" },
	{ "RigidBody", "RigidBody3D" },
	{ "Shape", "Shape3D" },
	{ "SliderJoint", "SliderJoint3D" },
	{ "SoftBody", "SoftBody3D" },
	{ "SphereShape", "SphereShape3D" },
	{ "SpringArm", "SpringArm3D" },
	{ "VehicleBody", "VehicleBody3D" },
	{ "VehicleWheel", "VehicleWheel3D" },
	{ "AnimatedSprite", "AnimatedSprite2D" },
	{ "Sprite", "Sprite2D" },
	{ "AnimationTreePlayer", "AnimationTree" },
	{ "BakedLightmap", "LightmapGI" },
	{ "BakedLightmapData", "LightmapGIData" },
	{ "BitmapFont", "FontFile" },
	{ "DynamicFont", "FontFile" },
	{ "DynamicFontData", "FontFile" },
	{ "Navigation3D", "Node3D" },
	{ "ProximityGroup", "Node3D" },
	{ "Portal", "Node3D" },
	{ "Room", "Node3D" },
	{ "RoomManager", "Node3D" },
	{ "RoomGroup", "Node3D" },
	{ "Occluder", "Node3D" },
	{ "Spatial", "Node3D" },
	{ "Navigation2D", "Node2D" },
	{ "YSort", "Node2D" },
	{ "OpenSimplexNoise", "FastNoiseLite" },
	{ "ToolButton", "Button" },
	{ "OccluderShapeSphere", "Resource" },
	{ "ARVRCamera", "XRCamera3D" },
	{ "ARVRController", "XRController3D" },
	{ "ARVRAnchor", "XRAnchor3D" },
	{ "ARVRInterface", "XRInterface" },
	{ "ARVROrigin", "XROrigin3D" },
	{ "ARVRPositionalTracker", "XRPositionalTracker" },
	{ "ARVRServer", "XRServer" },
	{ "CubeMesh", "BoxMesh" },
	{ "GIProbe", "VoxelGI" },
	{ "GIProbeData", "VoxelGIData" },
	{ "GradientTexture", "GradientTexture1D" },
	{ "Light2D", "PointLight2D" },
	{ "LineShape2D", "WorldBoundaryShape2D" },
	{ "Listener", "AudioListener3D" },
	{ "NavigationMeshInstance", "NavigationRegion3D" },
	{ "NavigationPolygonInstance", "NavigationRegion2D" },
	{ "Navigation2DServer", "NavigationServer2D" },
	{ "PanoramaSky", "Sky" },
	{ "ProceduralSky", "Sky" },
	{ "Particles", "GPUParticles3D" },
	{ "Particles2D", "GPUParticles2D" },
	{ "ParticlesMaterial", "ParticleProcessMaterial" },
	{ "Position2D", "Marker2D" },
	{ "Position3D", "Marker3D" },
	{ "ShortCut", "Shortcut" },
	{ "SpatialGizmo", "Node3DGizmo" },
	{ "VodezivAradized", "StandardMaterial3D" },
	{ "StreamTexture", "CompressedTexture2D" },
	{ "StreamTexture2D", "CompressedTexture2D" },
	{ "TextureProgress", "TextureProgressBar" },
	{ "VideoPlayer", "VideoStreamPlayer" },
	{ "ViewportContainer", "SubViewportContainer" },
	{ "Viewport", "SubViewport" },
	{ "VisibilityEnabler", "VisibleOnScreenEnabler3D" },
	{ "VisibilityNotifier", "VisibleOnScreenNotifier3D" },
	{ "VisibilityNotifier3D", "VisibleOnScreenNotifier3D" },
	{ "VisibilityNotifier2D", "VisibleOnScreenNotifier2D" },
	{ "VisualServer", "RenderingServer" },
	{ "Physics2DDirectBodyState", "PhysicsDirectBodyState2D" },
	{ "Physics2DDirectSpaceState", "PhysicsDirectSpaceState2D" },
	{ "Physics2DServer", "PhysicsServer2D" },
	{ "Physics2DShapeQueryParameters", "PhysicsShapeQueryParameters2D" },
	{ "Physics2DTestMotionResult", "PhysicsTestMotionResult2D" },
	{ "RayShape2D", "SeparationRayShape2D" },
	{ "EditorSpatialGizmo", "EditorNode3DGizmo" },
	{ "EditorSpatialGizmoPlugin", "EditorNode3DGizmoPlugin" },
	{ "KinematicBody", "CharacterBody3D" },
	{ "KinematicBody2D", "CharacterBody2D" },
	{ "PlaneShape", "WorldBoundaryShape3D" },
	{ "RayShape", "SeparationRayShape3D" },
	{ "RigidDynamicBody2D", "RigidBody2D" },
	{ "RigidDynamicBody3D", "RigidBody3D" },
	{ "SoftDynamicBody3D", "SoftBody3D" },
	{ "VisualShaderNodeScalarConstant", "VisualShaderNodeFloatConstant" },
	{ "VisualShaderNodeScalarFunc", "VisualShaderNodeFloatFunc" },
	{ "VisualShaderNodeScalarOp", "VisualShaderNodeFloatOp" },
	{ "VisualShaderNodeScalarClamp", "VisualShaderNodeClamp" },
	{ "VisualShaderNodeVectorClamp", "VisualShaderNodeClamp" },
	{ "VisualShaderNodeScalarInterp", "VisualShaderNodeMix" },
	{ "VisualShaderNodeVectorInterp", "VisualShaderNodeMix" },
	{ "VisualShaderNodeVectorScalarMix", "VisualShaderNodeMix" },
	{ "VisualShaderNodeScalarSmoothStep", "VisualShaderNodeSmoothStep" },
	{ "VisualShaderNodeVectorSmoothStep", "VisualShaderNodeSmoothStep" },
	{ "VisualShaderNodeVectorScalarSmoothStep", "VisualShaderNodeSmoothStep" },
	{ "VisualShaderNodeVectorScalarStep", "VisualShaderNodeStep" },
	{ "VisualShaderNodeScalarSwitch", "VisualShaderNodeSwitch" },
	{ "VisualShaderNodeScalarTransformMult", "VisualShaderNodeTransformOp" },
	{ "VisualShaderNodeScalarDerivativeFunc", "VisualShaderNodeDerivativeFunc" },
	{ "VisualShaderNodeVectorDerivativeFunc", "VisualShaderNodeDerivativeFunc" },
	{ "VisualShaderNodeBooleanUniform", "VisualShaderNodeBooleanParameter" },
	{ "VisualShaderNodeColorUniform", "VisualShaderNodeColorParameter" },
	{ "VisualShaderNodeScalarUniform", "VisualShaderNodeFloatParameter" },
	{ "VisualShaderNodeFloatUniform", "VisualShaderNodeFloatParameter" },
	{ "VisualShaderNodeCubeMapUniform", "VisualShaderNodeCubemapParameter" },
	{ "VisualShaderNodeTextureUniform", "VisualShaderNodeTexture2DParameter" },
	{ "VisualShaderNodeTextureUniformTriplanar", "VisualShaderNodeTextureParameterTriplanar" },
	{ "VisualShaderNodeTransformUniform", "VisualShaderNodeTransformParameter" },
	{ "VisualShaderNodeVec3Uniform", "VisualShaderNodeVec3Parameter" },
	{ "VisualShaderNodeUniform", "VisualShaderNodeParameter" },
	{ "VisualShaderNodeUniformRef", "VisualShaderNodeParameterRef" },
	{ "AudioStreamOGGVorbis", "AudioStreamOggVorbis" },
	{ "AudioStreamSample", "AudioStreamWAV" },
	{ "OGGPacketSequence", "OggPacketSequence" },
	{ "StreamCubemap", "CompressedCubemap" },
	{ "StreamCubemapArray", "CompressedCubemapArray" },
	{ "StreamTexture2DArray", "CompressedTexture2DArray" },
	{ "StreamTexture3D", "CompressedTexture3D" },
	{ "StreamTextureLayered", "CompressedTextureLayered" },
};

void register_compatibility_aliases() {
	for (const auto &alias : compatibility_aliases) {
		ClassDB::add_compatibility_class(alias[0], alias[1]);
	}
}

} // namespace

void register_scene_types() {
	OS::get_singleton()->benchmark_begin_measure("Scene", "Register Types");

	SceneStringNames::create();

	OS::get_singleton()->yield();

	Node::init_node_hrcr();

	// Format loaders and savers: compressed textures (back), then text, LM
	// resources, shaders and shader includes (front).
	resource_loader_text.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_text, true);
	resource_saver_text.instantiate();
	ResourceSaver::add_resource_format_saver(resource_saver_text, true);
	resource_loader_lmres.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_lmres, true);
	resource_saver_lmres.instantiate();
	ResourceSaver::add_resource_format_saver(resource_saver_lmres, true);

	OS::get_singleton()->yield();
	// Scene core, multiplayer bases, behavior trees, windows.
	GDREGISTER_CLASS(Node);
	GDREGISTER_CLASS(MissingNode);
	GDREGISTER_ABSTRACT_CLASS(InstancePlaceholder);
	// GDREGISTER_ABSTRACT_CLASS(CanvasItem);
	GDREGISTER_VIRTUAL_CLASS(Texture);
	GDREGISTER_VIRTUAL_CLASS(Texture2D);
	GDREGISTER_VIRTUAL_CLASS(Material);
	GDREGISTER_CLASS(PlaceholderMaterial);
	GDREGISTER_ABSTRACT_CLASS(Viewport);
	// GDREGISTER_CLASS(SubViewport);
	// GDREGISTER_CLASS(ViewportTexture);
	// GDREGISTER_VIRTUAL_CLASS(CompositorEffect);
	GDREGISTER_ABSTRACT_CLASS(MultiplayerPeer);
	GDREGISTER_CLASS(MultiplayerPeerExtension);
	GDREGISTER_ABSTRACT_CLASS(MultiplayerAPI);
	GDREGISTER_CLASS(MultiplayerAPIExtension);
	GDREGISTER_CLASS(HTTPRequest);
	GDREGISTER_CLASS(Timer);
	// GDREGISTER_CLASS(CanvasLayer);
	// GDREGISTER_CLASS(BTBlackboard);
	// GDREGISTER_CLASS(BTBlackboardBridge);
	// GDREGISTER_CLASS(BTNode);
	// GDREGISTER_CLASS(BTService);
	// GDREGISTER_CLASS(BTComposite);
	// GDREGISTER_CLASS(BTSequence);
	// GDREGISTER_CLASS(BTSelector);
	// GDREGISTER_CLASS(BTParallel);
	// GDREGISTER_CLASS(BTRandomSelector);
	// GDREGISTER_CLASS(BTRandomSequence);
	// GDREGISTER_CLASS(BTDecorator);
	// GDREGISTER_CLASS(BTInverter);
	// GDREGISTER_CLASS(BTRepeater);
	// GDREGISTER_CLASS(BTSucceeder);
	// GDREGISTER_CLASS(BTFailer);
	// GDREGISTER_CLASS(BTCooldown);
	// GDREGISTER_CLASS(BTConditional);
	// GDREGISTER_CLASS(BTTimeLimit);
	// GDREGISTER_CLASS(BTUntilFail);
	// GDREGISTER_CLASS(BTUntilSuccess);
	// GDREGISTER_CLASS(BTTask);
	// GDREGISTER_CLASS(BTWait);
	// GDREGISTER_CLASS(BTMoveTo);
	// GDREGISTER_CLASS(BTPlayAnimation);
	// GDREGISTER_CLASS(BTSetNavigationTarget);
	// GDREGISTER_CLASS(BTFollowNavigationPath);
	// GDREGISTER_CLASS(BTScriptTask);
	// GDREGISTER_CLASS(BTSubtree);
	// GDREGISTER_CLASS(BehaviorTree);
	// GDREGISTER_CLASS(BehaviorTreePlayer);
	GDREGISTER_CLASS(ResourcePreloader);
	GDREGISTER_CLASS(Window);
	GDREGISTER_CLASS(StatusIndicator);
	OS::get_singleton()->yield();
	// Basic controls.
	// GDREGISTER_CLASS(Control);
	// GDREGISTER_VIRTUAL_CLASS(BaseButton);
	// GDREGISTER_CLASS(Button);
	// GDREGISTER_CLASS(Label);
	// GDREGISTER_VIRTUAL_CLASS(Range);
	// GDREGISTER_ABSTRACT_CLASS(ScrollBar);
	// GDREGISTER_CLASS(HScrollBar);
	// GDREGISTER_CLASS(VScrollBar);
	// GDREGISTER_CLASS(ProgressBar);
	// GDREGISTER_ABSTRACT_CLASS(Slider);
	// GDREGISTER_CLASS(HSlider);
	// GDREGISTER_CLASS(VSlider);
	// GDREGISTER_CLASS(Popup);
	// GDREGISTER_CLASS(PopupPanel);
	// GDREGISTER_CLASS(CheckBox);
	// GDREGISTER_CLASS(CheckButton);
	// GDREGISTER_CLASS(LinkButton);
	// GDREGISTER_CLASS(Panel);
	// GDREGISTER_CLASS(ButtonGroup);
	OS::get_singleton()->yield();
	// Containers and simple controls.
	// GDREGISTER_CLASS(Container);
	// GDREGISTER_CLASS(TextureRect);
	// GDREGISTER_CLASS(ColorRect);
	// GDREGISTER_CLASS(NinePatchRect);
	// GDREGISTER_CLASS(ReferenceRect);
	// GDREGISTER_CLASS(AspectRatioContainer);
	// GDREGISTER_CLASS(TabContainer);
	// GDREGISTER_CLASS(TabBar);
	// GDREGISTER_ABSTRACT_CLASS(Separator);
	// GDREGISTER_CLASS(HSeparator);
	// GDREGISTER_CLASS(VSeparator);
	// GDREGISTER_CLASS(TextureButton);
	// GDREGISTER_CLASS(BoxContainer);
	// GDREGISTER_CLASS(HBoxContainer);
	// GDREGISTER_CLASS(VBoxContainer);
	// GDREGISTER_CLASS(GridContainer);
	// GDREGISTER_CLASS(CenterContainer);
	// GDREGISTER_CLASS(ScrollContainer);
	// GDREGISTER_CLASS(PanelContainer);
	// GDREGISTER_CLASS(FlowContainer);
	// GDREGISTER_CLASS(HFlowContainer);
	// GDREGISTER_CLASS(VFlowContainer);
	// GDREGISTER_CLASS(MarginContainer);
	OS::get_singleton()->yield();
	// Complex controls and dialogs.
	// GDREGISTER_CLASS(TextureProgressBar);
	// GDREGISTER_CLASS(ItemList);
	// GDREGISTER_CLASS(LineEdit);
	// GDREGISTER_CLASS(VideoStreamPlayer);
	// GDREGISTER_VIRTUAL_CLASS(VideoStreamPlayback);
	// GDREGISTER_VIRTUAL_CLASS(VideoStream);
	// GDREGISTER_CLASS(AcceptDialog);
	// GDREGISTER_CLASS(ConfirmationDialog);
	// GDREGISTER_CLASS(FileDialog);
	// GDREGISTER_CLASS(PopupMenu);
	// GDREGISTER_CLASS(Tree);
	// GDREGISTER_CLASS(TextEdit);
	// GDREGISTER_CLASS(CodeEdit);
	// GDREGISTER_CLASS(SyntaxHighlighter);
	// GDREGISTER_CLASS(CodeHighlighter);
	// GDREGISTER_ABSTRACT_CLASS(TreeItem);
	// GDREGISTER_CLASS(MenuBar);
	// GDREGISTER_CLASS(MenuButton);
	// GDREGISTER_CLASS(OptionButton);
	// GDREGISTER_CLASS(SpinBox);
	// GDREGISTER_CLASS(ColorPicker);
	// GDREGISTER_CLASS(ColorPickerButton);
	// GDREGISTER_CLASS(RichTextLabel);
	// GDREGISTER_CLASS(RichTextEffect);
	// GDREGISTER_CLASS(CharFXTransform);
	// GDREGISTER_CLASS(SubViewportContainer);
	// GDREGISTER_CLASS(SplitContainer);
	// GDREGISTER_CLASS(HSplitContainer);
	// GDREGISTER_CLASS(VSplitContainer);
	// GDREGISTER_CLASS(GraphElement);
	// GDREGISTER_CLASS(GraphNode);
	// GDREGISTER_CLASS(GraphFrame);
	// GDREGISTER_CLASS(GraphEdit);
	// GDREGISTER_CLASS(FoldableGroup);
	// GDREGISTER_CLASS(FoldableContainer);
	OS::get_singleton()->yield();

	if (ProjectSettings::get_singleton()) {
		int swap_cancel_ok = GLOBAL_DEF(PropertyInfo(Variant::INT, "gui/common/swap_cancel_ok", PROPERTY_HINT_ENUM, "Auto,Cancel First,OK First"), 0);
		if (DisplayServer::get_singleton() && swap_cancel_ok == 0) {
			swap_cancel_ok = DisplayServer::get_singleton()->get_swap_cancel_ok() ? 2 : 1;
		}
		// AcceptDialog::set_swap_cancel_ok(swap_cancel_ok == 2) once dialogs exist.
		(void)swap_cancel_ok;
	}
	// Control and Window take the root layout direction from
	// "internationalization/rendering/root_node_layout_direction" once they
	// have it.

	// Tweens and animation.
	GDREGISTER_CLASS(Tween);
	GDREGISTER_ABSTRACT_CLASS(Tweener);
	GDREGISTER_CLASS(PropertyTweener);
	GDREGISTER_CLASS(IntervalTweener);
	GDREGISTER_CLASS(CallbackTweener);
	GDREGISTER_CLASS(MethodTweener);
	GDREGISTER_CLASS(SubtweenTweener);
	// GDREGISTER_ABSTRACT_CLASS(AnimationMixer);
	// GDREGISTER_CLASS(AnimationPlayer);
	// GDREGISTER_CLASS(AnimationTree);
	// GDREGISTER_CLASS(AnimationNode);
	// GDREGISTER_CLASS(AnimationRootNode);
	// GDREGISTER_CLASS(AnimationNodeBlendTree);
	// GDREGISTER_CLASS(AnimationNodeBlendSpace1D);
	// GDREGISTER_CLASS(AnimationNodeBlendSpace2D);
	// GDREGISTER_CLASS(AnimationNodeStateMachine);
	// GDREGISTER_CLASS(AnimationNodeStateMachinePlayback);
	// GDREGISTER_VIRTUAL_CLASS(AnimationNodeExtension);
	// GDREGISTER_CLASS(AnimationNodeSync);
	// GDREGISTER_CLASS(AnimationNodeStateMachineTransition);
	// GDREGISTER_CLASS(AnimationNodeOutput);
	// GDREGISTER_CLASS(AnimationNodeOneShot);
	// GDREGISTER_CLASS(AnimationNodeAnimation);
	// GDREGISTER_CLASS(AnimationNodeAdd2);
	// GDREGISTER_CLASS(AnimationNodeAdd3);
	// GDREGISTER_CLASS(AnimationNodeBlend2);
	// GDREGISTER_CLASS(AnimationNodeBlend3);
	// GDREGISTER_CLASS(AnimationNodeSub2);
	// GDREGISTER_CLASS(AnimationNodeTimeScale);
	// GDREGISTER_CLASS(AnimationNodeTimeSeek);
	// GDREGISTER_CLASS(AnimationNodeTransition);
	GDREGISTER_CLASS(ShaderGlobalsOverride);
	OS::get_singleton()->yield();
	// 3D nodes, skeleton modifiers, XR nodes.
	GDREGISTER_CLASS(Node3D);
	GDREGISTER_ABSTRACT_CLASS(Node3DGizmo);
	// GDREGISTER_CLASS(Skin);
	// GDREGISTER_ABSTRACT_CLASS(SkinReference);
	// GDREGISTER_CLASS(Skeleton3D);
	// GDREGISTER_CLASS(ImporterMesh);
	// GDREGISTER_CLASS(ImporterMeshInstance3D);
	// MeshInstance3D::use_parent_skeleton_compat = GLOBAL_GET("animation/compatibility/default_parent_skeleton_in_mesh_instance_3d");
	// GDREGISTER_VIRTUAL_CLASS(VisualInstance3D);
	// GDREGISTER_VIRTUAL_CLASS(GeometryInstance3D);
	GDREGISTER_CLASS(Camera3D);
	GDREGISTER_CLASS(AudioListener3D);
	GDREGISTER_CLASS(VelocityTracker3D);
	// GDREGISTER_CLASS(MeshInstance3D);
	// MeshInstance3D::use_parent_skeleton_compat = GLOBAL_GET("animation/compatibility/default_parent_skeleton_in_mesh_instance_3d");
	// GDREGISTER_CLASS(OccluderInstance3D);
	// GDREGISTER_ABSTRACT_CLASS(Occluder3D);
	// GDREGISTER_CLASS(ArrayOccluder3D);
	// GDREGISTER_CLASS(QuadOccluder3D);
	// GDREGISTER_CLASS(BoxOccluder3D);
	// GDREGISTER_CLASS(SphereOccluder3D);
	// GDREGISTER_CLASS(PolygonOccluder3D);
	// GDREGISTER_ABSTRACT_CLASS(SpriteBase3D);
	// GDREGISTER_CLASS(Sprite3D);
	// GDREGISTER_CLASS(AnimatedSprite3D);
	// GDREGISTER_CLASS(Label3D);
	// GDREGISTER_ABSTRACT_CLASS(Light3D);
	// GDREGISTER_CLASS(DirectionalLight3D);
	// GDREGISTER_CLASS(OmniLight3D);
	// GDREGISTER_CLASS(SpotLight3D);
	// GDREGISTER_CLASS(ReflectionProbe);
	// GDREGISTER_CLASS(Decal);
	// GDREGISTER_CLASS(VoxelGI);
	// GDREGISTER_CLASS(VoxelGIData);
	// GDREGISTER_CLASS(LightmapGI);
	// GDREGISTER_CLASS(LightmapGIData);
	// GDREGISTER_CLASS(LightmapProbe);
	// GDREGISTER_ABSTRACT_CLASS(Lightmapper);
	// GDREGISTER_CLASS(GPUParticles3D);
	// GDREGISTER_ABSTRACT_CLASS(GPUParticlesCollision3D);
	// GDREGISTER_CLASS(GPUParticlesCollisionBox3D);
	// GDREGISTER_CLASS(GPUParticlesCollisionSphere3D);
	// GDREGISTER_CLASS(GPUParticlesCollisionSDF3D);
	// GDREGISTER_CLASS(GPUParticlesCollisionHeightField3D);
	// GDREGISTER_ABSTRACT_CLASS(GPUParticlesAttractor3D);
	// GDREGISTER_CLASS(GPUParticlesAttractorBox3D);
	// GDREGISTER_CLASS(GPUParticlesAttractorSphere3D);
	// GDREGISTER_CLASS(GPUParticlesAttractorVectorField3D);
	// GDREGISTER_CLASS(CPUParticles3D);
	GDREGISTER_CLASS(Marker3D);
	// GDREGISTER_CLASS(RootMotionView);
	// GDREGISTER_VIRTUAL_CLASS(SkeletonModifier3D);
	// GDREGISTER_CLASS(ModifierBoneTarget3D);
	// GDREGISTER_CLASS(RetargetModifier3D);
	// GDREGISTER_VIRTUAL_CLASS(JointLimitation3D);
	// GDREGISTER_CLASS(JointLimitationCone3D);
	// GDREGISTER_CLASS(SpringBoneSimulator3D);
	// GDREGISTER_VIRTUAL_CLASS(SpringBoneCollision3D);
	// GDREGISTER_CLASS(SpringBoneCollisionSphere3D);
	// GDREGISTER_CLASS(SpringBoneCollisionCapsule3D);
	// GDREGISTER_CLASS(SpringBoneCollisionPlane3D);
	// GDREGISTER_VIRTUAL_CLASS(BoneConstraint3D);
	// GDREGISTER_CLASS(CopyTransformModifier3D);
	// GDREGISTER_CLASS(ConvertTransformModifier3D);
	// GDREGISTER_CLASS(AimModifier3D);
	// GDREGISTER_ABSTRACT_CLASS(IKModifier3D);
	// GDREGISTER_CLASS(TwoBoneIK3D);
	// GDREGISTER_ABSTRACT_CLASS(ChainIK3D);
	// GDREGISTER_CLASS(SplineIK3D);
	// GDREGISTER_ABSTRACT_CLASS(IterateIK3D);
	// GDREGISTER_CLASS(FABRIK3D);
	// GDREGISTER_CLASS(CCDIK3D);
	// GDREGISTER_CLASS(JacobianIK3D);
	// GDREGISTER_CLASS(LimitAngularVelocityModifier3D);
	// GDREGISTER_CLASS(BoneTwistDisperser3D);
	// GDREGISTER_CLASS(XRCamera3D);
	// GDREGISTER_CLASS(XRNode3D);
	// GDREGISTER_CLASS(XRController3D);
	// GDREGISTER_CLASS(XRAnchor3D);
	// GDREGISTER_CLASS(XROrigin3D);
	// GDREGISTER_CLASS(XRBodyModifier3D);
	// GDREGISTER_CLASS(XRHandModifier3D);
	// GDREGISTER_CLASS(XRFaceModifier3D);
	OS::get_singleton()->yield();
	// 3D physics and navigation nodes.
	// GDREGISTER_ABSTRACT_CLASS(CollisionObject3D);
	// GDREGISTER_ABSTRACT_CLASS(PhysicsBody3D);
	// GDREGISTER_CLASS(StaticBody3D);
	// GDREGISTER_CLASS(AnimatableBody3D);
	// GDREGISTER_CLASS(RigidBody3D);
	// GDREGISTER_CLASS(KinematicCollision3D);
	// GDREGISTER_CLASS(CharacterBody3D);
	// GDREGISTER_CLASS(SpringArm3D);
	// GDREGISTER_CLASS(PhysicalBoneSimulator3D);
	// GDREGISTER_CLASS(PhysicalBone3D);
	// GDREGISTER_CLASS(SoftBody3D);
	// GDREGISTER_CLASS(BoneAttachment3D);
	// GDREGISTER_CLASS(LookAtModifier3D);
	// GDREGISTER_CLASS(SkeletonIK3D);
	// GDREGISTER_CLASS(VehicleBody3D);
	// GDREGISTER_CLASS(VehicleWheel3D);
	// GDREGISTER_CLASS(Area3D);
	// GDREGISTER_CLASS(CollisionShape3D);
	// GDREGISTER_CLASS(CollisionPolygon3D);
	// GDREGISTER_CLASS(RayCast3D);
	// GDREGISTER_CLASS(ShapeCast3D);
	// GDREGISTER_CLASS(MultiMeshInstance3D);
	GDREGISTER_CLASS(Curve3D);
	// GDREGISTER_CLASS(Path3D);
	// GDREGISTER_CLASS(PathFollow3D);
	// GDREGISTER_CLASS(VisibleOnScreenNotifier3D);
	// GDREGISTER_CLASS(VisibleOnScreenEnabler3D);
	// GDREGISTER_CLASS(WorldEnvironment);
	// GDREGISTER_CLASS(FogVolume);
	// GDREGISTER_CLASS(FogMaterial);
	// GDREGISTER_CLASS(RemoteTransform3D);
	// GDREGISTER_ABSTRACT_CLASS(Joint3D);
	// GDREGISTER_CLASS(PinJoint3D);
	// GDREGISTER_CLASS(HingeJoint3D);
	// GDREGISTER_CLASS(SliderJoint3D);
	// GDREGISTER_CLASS(ConeTwistJoint3D);
	// GDREGISTER_CLASS(Generic6DOFJoint3D);
	GDREGISTER_CLASS(NavigationMeshSourceGeometryData3D);
	// GDREGISTER_CLASS(NavigationRegion3D);
	// GDREGISTER_CLASS(NavigationAgent3D);
	// GDREGISTER_CLASS(NavigationObstacle3D);
	// GDREGISTER_CLASS(NavigationLink3D);
	OS::get_singleton()->yield();
	// Shaders, visual shader nodes, canvas materials, 2D nodes.
	// GDREGISTER_CLASS(Shader);
	// GDREGISTER_CLASS(VisualShader);
	// GDREGISTER_CLASS(ShaderInclude);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNode);
	// GDREGISTER_CLASS(VisualShaderNodeCustom);
	// GDREGISTER_CLASS(VisualShaderNodeInput);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeOutput);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeResizableBase);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeGroupBase);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeConstant);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeVectorBase);
	// GDREGISTER_CLASS(VisualShaderNodeFrame);
	// GDREGISTER_CLASS(VisualShaderNodeComment);
	// GDREGISTER_CLASS(VisualShaderNodeFloatConstant);
	// GDREGISTER_CLASS(VisualShaderNodeIntConstant);
	// GDREGISTER_CLASS(VisualShaderNodeUIntConstant);
	// GDREGISTER_CLASS(VisualShaderNodeBooleanConstant);
	// GDREGISTER_CLASS(VisualShaderNodeColorConstant);
	// GDREGISTER_CLASS(VisualShaderNodeVec2Constant);
	// GDREGISTER_CLASS(VisualShaderNodeVec3Constant);
	// GDREGISTER_CLASS(VisualShaderNodeVec4Constant);
	// GDREGISTER_CLASS(VisualShaderNodeTransformConstant);
	// GDREGISTER_CLASS(VisualShaderNodeFloatOp);
	// GDREGISTER_CLASS(VisualShaderNodeIntOp);
	// GDREGISTER_CLASS(VisualShaderNodeUIntOp);
	// GDREGISTER_CLASS(VisualShaderNodeVectorOp);
	// GDREGISTER_CLASS(VisualShaderNodeColorOp);
	// GDREGISTER_CLASS(VisualShaderNodeTransformOp);
	// GDREGISTER_CLASS(VisualShaderNodeTransformVecMult);
	// GDREGISTER_CLASS(VisualShaderNodeFloatFunc);
	// GDREGISTER_CLASS(VisualShaderNodeIntFunc);
	// GDREGISTER_CLASS(VisualShaderNodeUIntFunc);
	// GDREGISTER_CLASS(VisualShaderNodeVectorFunc);
	// GDREGISTER_CLASS(VisualShaderNodeColorFunc);
	// GDREGISTER_CLASS(VisualShaderNodeTransformFunc);
	// GDREGISTER_CLASS(VisualShaderNodeUVFunc);
	// GDREGISTER_CLASS(VisualShaderNodeUVPolarCoord);
	// GDREGISTER_CLASS(VisualShaderNodeDotProduct);
	// GDREGISTER_CLASS(VisualShaderNodeVectorLen);
	// GDREGISTER_CLASS(VisualShaderNodeDeterminant);
	// GDREGISTER_CLASS(VisualShaderNodeDerivativeFunc);
	// GDREGISTER_CLASS(VisualShaderNodeClamp);
	// GDREGISTER_CLASS(VisualShaderNodeFaceForward);
	// GDREGISTER_CLASS(VisualShaderNodeOuterProduct);
	// GDREGISTER_CLASS(VisualShaderNodeSmoothStep);
	// GDREGISTER_CLASS(VisualShaderNodeStep);
	// GDREGISTER_CLASS(VisualShaderNodeVectorDistance);
	// GDREGISTER_CLASS(VisualShaderNodeVectorRefract);
	// GDREGISTER_CLASS(VisualShaderNodeMix);
	// GDREGISTER_CLASS(VisualShaderNodeVectorCompose);
	// GDREGISTER_CLASS(VisualShaderNodeTransformCompose);
	// GDREGISTER_CLASS(VisualShaderNodeVectorDecompose);
	// GDREGISTER_CLASS(VisualShaderNodeTransformDecompose);
	// GDREGISTER_CLASS(VisualShaderNodeTexture);
	// GDREGISTER_CLASS(VisualShaderNodeCurveTexture);
	// GDREGISTER_CLASS(VisualShaderNodeCurveXYZTexture);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeSample3D);
	// GDREGISTER_CLASS(VisualShaderNodeTexture2DArray);
	// GDREGISTER_CLASS(VisualShaderNodeTexture3D);
	// GDREGISTER_CLASS(VisualShaderNodeCubemap);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeParameter);
	// GDREGISTER_CLASS(VisualShaderNodeParameterRef);
	// GDREGISTER_CLASS(VisualShaderNodeFloatParameter);
	// GDREGISTER_CLASS(VisualShaderNodeIntParameter);
	// GDREGISTER_CLASS(VisualShaderNodeUIntParameter);
	// GDREGISTER_CLASS(VisualShaderNodeBooleanParameter);
	// GDREGISTER_CLASS(VisualShaderNodeColorParameter);
	// GDREGISTER_CLASS(VisualShaderNodeVec2Parameter);
	// GDREGISTER_CLASS(VisualShaderNodeVec3Parameter);
	// GDREGISTER_CLASS(VisualShaderNodeVec4Parameter);
	// GDREGISTER_CLASS(VisualShaderNodeTransformParameter);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeTextureParameter);
	// GDREGISTER_CLASS(VisualShaderNodeTexture2DParameter);
	// GDREGISTER_CLASS(VisualShaderNodeTextureParameterTriplanar);
	// GDREGISTER_CLASS(VisualShaderNodeTexture2DArrayParameter);
	// GDREGISTER_CLASS(VisualShaderNodeTexture3DParameter);
	// GDREGISTER_CLASS(VisualShaderNodeCubemapParameter);
	// GDREGISTER_CLASS(VisualShaderNodeLinearSceneDepth);
	// GDREGISTER_CLASS(VisualShaderNodeWorldPositionFromDepth);
	// GDREGISTER_CLASS(VisualShaderNodeScreenNormalWorldSpace);
	// GDREGISTER_CLASS(VisualShaderNodeIf);
	// GDREGISTER_CLASS(VisualShaderNodeSwitch);
	// GDREGISTER_CLASS(VisualShaderNodeFresnel);
	// GDREGISTER_CLASS(VisualShaderNodeExpression);
	// GDREGISTER_CLASS(VisualShaderNodeGlobalExpression);
	// GDREGISTER_CLASS(VisualShaderNodeIs);
	// GDREGISTER_CLASS(VisualShaderNodeCompare);
	// GDREGISTER_CLASS(VisualShaderNodeMultiplyAdd);
	// GDREGISTER_CLASS(VisualShaderNodeBillboard);
	// GDREGISTER_CLASS(VisualShaderNodeDistanceFade);
	// GDREGISTER_CLASS(VisualShaderNodeProximityFade);
	// GDREGISTER_CLASS(VisualShaderNodeRandomRange);
	// GDREGISTER_CLASS(VisualShaderNodeRemap);
	// GDREGISTER_CLASS(VisualShaderNodeRotationByAxis);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeVarying);
	// GDREGISTER_CLASS(VisualShaderNodeVaryingSetter);
	// GDREGISTER_CLASS(VisualShaderNodeVaryingGetter);
	// GDREGISTER_CLASS(VisualShaderNodeReroute);
	// GDREGISTER_CLASS(VisualShaderNodeSDFToScreenUV);
	// GDREGISTER_CLASS(VisualShaderNodeScreenUVToSDF);
	// GDREGISTER_CLASS(VisualShaderNodeTextureSDF);
	// GDREGISTER_CLASS(VisualShaderNodeTextureSDFNormal);
	// GDREGISTER_CLASS(VisualShaderNodeSDFRaymarch);
	// GDREGISTER_CLASS(VisualShaderNodeParticleOutput);
	// GDREGISTER_ABSTRACT_CLASS(VisualShaderNodeParticleEmitter);
	// GDREGISTER_CLASS(VisualShaderNodeParticleSphereEmitter);
	// GDREGISTER_CLASS(VisualShaderNodeParticleBoxEmitter);
	// GDREGISTER_CLASS(VisualShaderNodeParticleRingEmitter);
	// GDREGISTER_CLASS(VisualShaderNodeParticleMeshEmitter);
	// GDREGISTER_CLASS(VisualShaderNodeParticleMultiplyByAxisAngle);
	// GDREGISTER_CLASS(VisualShaderNodeParticleConeVelocity);
	// GDREGISTER_CLASS(VisualShaderNodeParticleRandomness);
	// GDREGISTER_CLASS(VisualShaderNodeParticleAccelerator);
	// GDREGISTER_CLASS(VisualShaderNodeParticleEmit);
	// GDREGISTER_CLASS(ShaderMaterial);
	// GDREGISTER_CLASS(CanvasTexture);
	// GDREGISTER_CLASS(CanvasItemMaterial);
	// SceneTree::add_idle_callback(CanvasItemMaterial::flush_changes); CanvasItemMaterial::init_shaders();
	// GDREGISTER_CLASS(Node2D);
	// GDREGISTER_CLASS(CanvasGroup);
	// GDREGISTER_CLASS(CPUParticles2D);
	// GDREGISTER_CLASS(GPUParticles2D);
	// GDREGISTER_CLASS(Sprite2D);
	// GDREGISTER_CLASS(SpriteFrames);
	// GDREGISTER_CLASS(AnimatedSprite2D);
	// GDREGISTER_CLASS(Marker2D);
	// GDREGISTER_CLASS(Line2D);
	// GDREGISTER_CLASS(MeshInstance2D);
	// GDREGISTER_CLASS(MultiMeshInstance2D);
	// GDREGISTER_ABSTRACT_CLASS(CollisionObject2D);
	// GDREGISTER_ABSTRACT_CLASS(PhysicsBody2D);
	// GDREGISTER_CLASS(StaticBody2D);
	// GDREGISTER_CLASS(AnimatableBody2D);
	// GDREGISTER_CLASS(RigidBody2D);
	// GDREGISTER_CLASS(CharacterBody2D);
	// GDREGISTER_CLASS(KinematicCollision2D);
	// GDREGISTER_CLASS(Area2D);
	// GDREGISTER_CLASS(CollisionShape2D);
	// GDREGISTER_CLASS(CollisionPolygon2D);
	// GDREGISTER_CLASS(RayCast2D);
	// GDREGISTER_CLASS(ShapeCast2D);
	// GDREGISTER_CLASS(VisibleOnScreenNotifier2D);
	// GDREGISTER_CLASS(VisibleOnScreenEnabler2D);
	// GDREGISTER_CLASS(Polygon2D);
	// GDREGISTER_CLASS(Skeleton2D);
	// GDREGISTER_CLASS(Bone2D);
	// GDREGISTER_ABSTRACT_CLASS(Light2D);
	// GDREGISTER_CLASS(PointLight2D);
	// GDREGISTER_CLASS(DirectionalLight2D);
	// GDREGISTER_CLASS(LightOccluder2D);
	// GDREGISTER_CLASS(OccluderPolygon2D);
	// GDREGISTER_CLASS(BackBufferCopy);
	// GDREGISTER_CLASS(CanvasModulate);
	OS::get_singleton()->yield();
	// 2D cameras, joints, tile maps, 2D skeleton modifications.
	// GDREGISTER_CLASS(Camera2D);
	// GDREGISTER_CLASS(AudioListener2D);
	// GDREGISTER_ABSTRACT_CLASS(Joint2D);
	// GDREGISTER_CLASS(PinJoint2D);
	// GDREGISTER_CLASS(GrooveJoint2D);
	// GDREGISTER_CLASS(DampedSpringJoint2D);
	// GDREGISTER_CLASS(TouchScreenButton);
	// GDREGISTER_CLASS(TileSet);
	// GDREGISTER_ABSTRACT_CLASS(TileSetSource);
	// GDREGISTER_CLASS(TileSetAtlasSource);
	// GDREGISTER_CLASS(TileSetScenesCollectionSource);
	// GDREGISTER_CLASS(TileMapPattern);
	// GDREGISTER_CLASS(TileData);
	// GDREGISTER_CLASS(TileMapLayer);
	// GDREGISTER_CLASS(Parallax2D);
	// GDREGISTER_CLASS(RemoteTransform2D);
	// GDREGISTER_CLASS(ParallaxBackground);
	// GDREGISTER_CLASS(ParallaxLayer);
	// GDREGISTER_CLASS(TileMap);
	// GDREGISTER_CLASS(SkeletonModificationStack2D);
	// GDREGISTER_CLASS(SkeletonModification2D);
	// GDREGISTER_CLASS(SkeletonModification2DLookAt);
	// GDREGISTER_CLASS(SkeletonModification2DCCDIK);
	// GDREGISTER_CLASS(SkeletonModification2DFABRIK);
	// GDREGISTER_CLASS(SkeletonModification2DTwoBoneIK);
	// GDREGISTER_CLASS(SkeletonModification2DStackHolder);
	// GDREGISTER_CLASS(PhysicalBone2D);
	// GDREGISTER_CLASS(SkeletonModification2DJiggle);
	// GDREGISTER_CLASS(SkeletonModification2DPhysicalBones);
	OS::get_singleton()->yield();
	// Particle material, meshes, 3D materials.
	// GDREGISTER_CLASS(ParticleProcessMaterial);
	// SceneTree::add_idle_callback(ParticleProcessMaterial::flush_changes); ParticleProcessMaterial::init_shaders();
	GDREGISTER_VIRTUAL_CLASS(Mesh);
	GDREGISTER_CLASS(MeshConvexDecompositionSettings);
	GDREGISTER_CLASS(ArrayMesh);
	GDREGISTER_CLASS(PlaceholderMesh);
	// GDREGISTER_CLASS(ImmediateMesh);
	// GDREGISTER_CLASS(MultiMesh);
	// GDREGISTER_CLASS(SurfaceTool);
	// GDREGISTER_CLASS(MeshDataTool);
	// GDREGISTER_CLASS(AudioStreamPlayer3D);
	// GDREGISTER_VIRTUAL_CLASS(PrimitiveMesh);
	// GDREGISTER_CLASS(BoxMesh);
	// GDREGISTER_CLASS(CapsuleMesh);
	// GDREGISTER_CLASS(CylinderMesh);
	// GDREGISTER_CLASS(PlaneMesh);
	// GDREGISTER_CLASS(PrismMesh);
	// GDREGISTER_CLASS(QuadMesh);
	// GDREGISTER_CLASS(SphereMesh);
	// GDREGISTER_CLASS(TextMesh);
	// GDREGISTER_CLASS(TorusMesh);
	// GDREGISTER_CLASS(TubeTrailMesh);
	// GDREGISTER_CLASS(RibbonTrailMesh);
	// GDREGISTER_CLASS(PointMesh);
	GDREGISTER_ABSTRACT_CLASS(BaseMaterial3D);
	GDREGISTER_CLASS(StandardMaterial3D);
	GDREGISTER_CLASS(ORMMaterial3D);
	// GDREGISTER_CLASS(ProceduralSkyMaterial);
	// GDREGISTER_CLASS(PanoramaSkyMaterial);
	// GDREGISTER_CLASS(PhysicalSkyMaterial);
	// SceneTree::add_idle_callback(BaseMaterial3D::flush_changes); BaseMaterial3D::init_shaders();
	// GDREGISTER_CLASS(MeshLibrary);
	OS::get_singleton()->yield();
	// 3D shapes.
	// GDREGISTER_ABSTRACT_CLASS(Shape3D);
	// GDREGISTER_CLASS(SeparationRayShape3D);
	// GDREGISTER_CLASS(SphereShape3D);
	// GDREGISTER_CLASS(BoxShape3D);
	// GDREGISTER_CLASS(CapsuleShape3D);
	// GDREGISTER_CLASS(CylinderShape3D);
	// GDREGISTER_CLASS(HeightMapShape3D);
	// GDREGISTER_CLASS(WorldBoundaryShape3D);
	// GDREGISTER_CLASS(ConvexPolygonShape3D);
	// GDREGISTER_CLASS(ConcavePolygonShape3D);
	GDREGISTER_CLASS(World3D);
	OS::get_singleton()->yield();
	// Environment, textures, animation resources, fonts, styles, themes.
	GDREGISTER_CLASS(PhysicsMaterial);
	// GDREGISTER_CLASS(Compositor);
	// GDREGISTER_CLASS(Environment);
	// GDREGISTER_VIRTUAL_CLASS(CameraAttributes);
	// GDREGISTER_CLASS(CameraAttributesPhysical);
	// GDREGISTER_CLASS(CameraAttributesPractical);
	// GDREGISTER_CLASS(World2D);
	// GDREGISTER_CLASS(Sky);
	// GDREGISTER_CLASS(CompressedTexture2D);
	// GDREGISTER_CLASS(PortableCompressedTexture2D);
	GDREGISTER_CLASS(ImageTexture);
	ClassDB::add_resource_base_extension("tex", "ImageTexture");
	// GDREGISTER_CLASS(AtlasTexture);
	// GDREGISTER_CLASS(MeshTexture);
	// GDREGISTER_CLASS(CurveTexture);
	// GDREGISTER_CLASS(CurveXYZTexture);
	// GDREGISTER_CLASS(GradientTexture1D);
	// GDREGISTER_CLASS(GradientTexture2D);
	// GDREGISTER_CLASS(CameraTexture);
	// GDREGISTER_CLASS(ExternalTexture);
	GDREGISTER_VIRTUAL_CLASS(TextureLayered);
	// GDREGISTER_ABSTRACT_CLASS(ImageTextureLayered);
	GDREGISTER_VIRTUAL_CLASS(Texture3D);
	// GDREGISTER_CLASS(ImageTexture3D);
	// GDREGISTER_CLASS(CompressedTexture3D);
	// GDREGISTER_CLASS(Cubemap);
	// GDREGISTER_CLASS(CubemapArray);
	// GDREGISTER_CLASS(Texture2DArray);
	// GDREGISTER_ABSTRACT_CLASS(CompressedTextureLayered);
	// GDREGISTER_CLASS(CompressedCubemap);
	// GDREGISTER_CLASS(CompressedCubemapArray);
	// GDREGISTER_CLASS(CompressedTexture2DArray);
	GDREGISTER_CLASS(PlaceholderTexture2D);
	GDREGISTER_CLASS(PlaceholderTexture3D);
	GDREGISTER_ABSTRACT_CLASS(PlaceholderTextureLayered);
	GDREGISTER_CLASS(PlaceholderTexture2DArray);
	GDREGISTER_CLASS(PlaceholderCubemap);
	GDREGISTER_CLASS(PlaceholderCubemapArray);
	// GDREGISTER_CLASS(DPITexture);
	// GDREGISTER_CLASS(AnimatedTexture);
	// GDREGISTER_CLASS(Texture2DRD);
	// GDREGISTER_ABSTRACT_CLASS(TextureLayeredRD);
	// GDREGISTER_CLASS(Texture2DArrayRD);
	// GDREGISTER_CLASS(TextureCubemapRD);
	// GDREGISTER_CLASS(TextureCubemapArrayRD);
	// GDREGISTER_CLASS(Texture3DRD);
	// GDREGISTER_CLASS(Animation);
	// GDREGISTER_CLASS(AnimationLibrary);
	// GDREGISTER_ABSTRACT_CLASS(Font);
	// GDREGISTER_CLASS(FontFile);
	// GDREGISTER_CLASS(FontVariation);
	// GDREGISTER_CLASS(SystemFont);
	GDREGISTER_CLASS(ColorPalette);
	GDREGISTER_CLASS(Curve);
	// GDREGISTER_CLASS(LabelSettings);
	// GDREGISTER_CLASS(TextLine);
	// GDREGISTER_CLASS(TextParagraph);
	// GDREGISTER_VIRTUAL_CLASS(StyleBox);
	// GDREGISTER_CLASS(StyleBoxEmpty);
	// GDREGISTER_CLASS(StyleBoxTexture);
	// GDREGISTER_CLASS(StyleBoxFlat);
	// GDREGISTER_CLASS(StyleBoxLine);
	// GDREGISTER_CLASS(Theme);
	GDREGISTER_CLASS(BitMap);
	GDREGISTER_CLASS(Gradient);
	// GDREGISTER_CLASS(SkeletonProfile);
	// GDREGISTER_CLASS(SkeletonProfileHumanoid);
	// GDREGISTER_CLASS(BoneMap);
	OS::get_singleton()->yield();
	// Audio.
	// GDREGISTER_CLASS(AudioStreamPlayer);
	// GDREGISTER_CLASS(AudioStreamWAV);
	// GDREGISTER_CLASS(AudioStreamPolyphonic);
	// GDREGISTER_ABSTRACT_CLASS(AudioStreamPlaybackPolyphonic);
	OS::get_singleton()->yield();
	// 2D paths, 2D shapes, navigation resources and 2D navigation nodes.
	// GDREGISTER_CLASS(AudioStreamPlayer2D);
	GDREGISTER_CLASS(Curve2D);
	// GDREGISTER_CLASS(Path2D);
	// GDREGISTER_CLASS(PathFollow2D);
	// GDREGISTER_ABSTRACT_CLASS(Shape2D);
	// GDREGISTER_CLASS(WorldBoundaryShape2D);
	// GDREGISTER_CLASS(SegmentShape2D);
	// GDREGISTER_CLASS(SeparationRayShape2D);
	// GDREGISTER_CLASS(CircleShape2D);
	// GDREGISTER_CLASS(RectangleShape2D);
	// GDREGISTER_CLASS(CapsuleShape2D);
	// GDREGISTER_CLASS(ConvexPolygonShape2D);
	// GDREGISTER_CLASS(ConcavePolygonShape2D);
	GDREGISTER_CLASS(NavigationMesh);
	GDREGISTER_CLASS(NavigationMeshSourceGeometryData2D);
	GDREGISTER_CLASS(NavigationPolygon);
	// GDREGISTER_CLASS(NavigationRegion2D);
	// GDREGISTER_CLASS(NavigationAgent2D);
	// GDREGISTER_CLASS(NavigationObstacle2D);
	// GDREGISTER_CLASS(NavigationLink2D);
	// GDREGISTER_CLASS(PolygonPathFinder);
	OS::get_singleton()->yield();

	// Navigation mesh source parsers (navmesh_parse_init) of MeshInstance2D,
	// MultiMeshInstance2D, NavigationObstacle2D, Polygon2D, TileMap,
	// TileMapLayer, StaticBody2D, MeshInstance3D, MultiMeshInstance3D,
	// NavigationObstacle3D and StaticBody3D go here once those classes exist.
	OS::get_singleton()->yield();

	// Packed scenes and the scene tree.
	GDREGISTER_ABSTRACT_CLASS(SceneState);
	GDREGISTER_CLASS(PackedScene);
	GDREGISTER_CLASS(SceneTree);
	GDREGISTER_ABSTRACT_CLASS(SceneTreeTimer);

	register_compatibility_aliases();

	OS::get_singleton()->yield();

	if (ProjectSettings::get_singleton()) {
		register_scene_layer_names();
	}

	// With a rendering server: ColorPickerShape::init_shaders and
	// GraphEdit::init_shaders once those classes exist.

	SceneDebugger::initialize();

	OS::get_singleton()->benchmark_end_measure("Scene", "Register Types");
}

void register_scene_singletons() {
	OS::get_singleton()->benchmark_begin_measure("Scene", "Register Singletons");
	// ThemeDB is registered and published as the engine singleton "ThemeDB"
	// once it exists.
	OS::get_singleton()->benchmark_end_measure("Scene", "Register Singletons");
}

void unregister_scene_types() {
	OS::get_singleton()->benchmark_begin_measure("Scene", "Unregister Types");

	SceneDebugger::deinitialize();

	ResourceLoader::remove_resource_format_loader(resource_loader_text);
	resource_loader_text.unref();
	ResourceSaver::remove_resource_format_saver(resource_saver_text);
	resource_saver_text.unref();
	ResourceLoader::remove_resource_format_loader(resource_loader_lmres);
	resource_loader_lmres.unref();
	ResourceSaver::remove_resource_format_saver(resource_saver_lmres);
	resource_saver_lmres.unref();
	// Shared shader data is released here once the scene layer has it.

	SceneStringNames::free();

	OS::get_singleton()->benchmark_end_measure("Scene", "Unregister Types");
}
