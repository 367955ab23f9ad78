// The fixed symbols of the application: 32-bit identifiers from 0x1000000 up that
// name chunk data categories and map keys, draw user states, profile variables and
// texture entries. This table is the one place that binds each to its text; the
// planet library's symbol provider maps every row, so stored data names the symbol
// ("HV::ChunkMaps") and reads back as the identifier the code compares with.
//
//     uint32_t key = HV::kHeightMapKey;
//     const char* text = HV::fixedSymbolName(key);   // "HV::HeightMap"
#pragma once

#include <stdint.h>

#include "zutils/SymbolBindings.h"

namespace HV {

// Chunk data categories and the keys filed under them.
inline constexpr uint32_t kChunkMapsCategory = 0x1000086;
inline constexpr uint32_t kHeightNoiseMapKey = 0x1000067;
inline constexpr uint32_t kHeightMapKey = 0x100006C;
inline constexpr uint32_t kInstanceMapKey = 0x100006E;
inline constexpr uint32_t kNormalMapKey = 0x1000070;
inline constexpr uint32_t kColourMapKey = 0x1000074;
inline constexpr uint32_t kTypeMapKey = 0x1000076;
inline constexpr uint32_t kBlendPacksCategory = 0x100008A;
inline constexpr uint32_t kBuildingsCategory = 0x100020B;
inline constexpr uint32_t kBuildingsKey = 0x100020C;

// Boolean variables of the shader profile.
inline constexpr uint32_t kAtmosphereDrawnVariable = 0x1000029;
inline constexpr uint32_t kOceanWavesFrozenVariable = 0x100002C;
inline constexpr uint32_t kOceanDrawnVariable = 0x100002D;
// The scene-buffer sets, one per supersampling setting, in the order they are tried.
inline constexpr uint32_t kSceneBuffersHalfVariable = 0x100009C;
inline constexpr uint32_t kSceneBuffersNoneVariable = 0x100009D;
inline constexpr uint32_t kSceneBuffers2x2Variable = 0x100009E;
inline constexpr uint32_t kSceneBuffers3x3Variable = 0x100009F;
inline constexpr uint32_t kSceneBuffersFifthVariable = 0x10000A0;

// The marker's shader class and the draw states its shader reads: names a profile
// and a shader's variables can spell.
inline constexpr uint32_t kMarkerShaderClass = 0x1000083;
// The shader of the scene's profile told the render phase a marker draws in: the
// Direct3D 11 profile's, and the others'.
inline constexpr uint32_t kMarkerPassShaderDX11 = 0x1000164;
inline constexpr uint32_t kMarkerPassShader = 0x1000161;
inline constexpr uint32_t kMarkerDiffuseState = 0x100015B;
inline constexpr uint32_t kMarkerAmbientState = 0x100015C;
inline constexpr uint32_t kMarkerFadeState = 0x100015D;
inline constexpr uint32_t kMarkerLightDirectionState = 0x100015E;
inline constexpr uint32_t kMarkerWorldRadiusState = 0x100015F;

// The star field's shader classes (the infinite batches; the inverse batches and the
// star nodes' sprites) and the draw states their shaders read.
inline constexpr uint32_t kStarInfiniteShaderClass = 0x1000081;
inline constexpr uint32_t kStarInverseShaderClass = 0x1000082;
inline constexpr uint32_t kStarBrightnessState = 0x1000150;
inline constexpr uint32_t kStarSizeExponentState = 0x1000151;
inline constexpr uint32_t kStarFluxBaseState = 0x1000152;
inline constexpr uint32_t kStarMaxSizeState = 0x1000153;
inline constexpr uint32_t kStarMinSizeState = 0x1000154;
inline constexpr uint32_t kStarMaxLuminanceState = 0x1000156;
inline constexpr uint32_t kStarLuminanceFactorState = 0x1000158;
inline constexpr uint32_t kStarFarDistanceState = 0x1000159;
inline constexpr uint32_t kStarViewportState = 0x100015A;

// The dinosaurs' animations, the keys of a body's animation set (a pair of left and
// right turning variants of each walk and run, and the rests), and the parameters
// their blends are set by.
inline constexpr uint32_t kGastoniaWalkLeftAnimation = 0x1000043;
inline constexpr uint32_t kGastoniaWalkRightAnimation = 0x1000044;
inline constexpr uint32_t kAcrocanthWalkLeftAnimation = 0x1000045;
inline constexpr uint32_t kAcrocanthWalkRightAnimation = 0x1000046;
inline constexpr uint32_t kDinosaurTurnParameter = 0x1000047;
inline constexpr uint32_t kGastoniaRunLeftAnimation = 0x1000049;
inline constexpr uint32_t kGastoniaRunRightAnimation = 0x100004A;
inline constexpr uint32_t kAcrocanthRestFirstAnimation = 0x100004B;
inline constexpr uint32_t kAcrocanthRestSecondAnimation = 0x100004C;
inline constexpr uint32_t kAcrocanthRestMixParameter = 0x100004D;
inline constexpr uint32_t kGastoniaRestAnimation = 0x100004E;
inline constexpr uint32_t kGastoniaRestParameter = 0x100004F;
// The dinosaur's home radius, stored as the attribute bound to it.
inline constexpr uint32_t kDinosaurHomeRadiusAttribute = 0x1000220;

// The hoop and pole drawers' shader classes and the draw states their shaders read: a
// hoop's eight control points (indices 0 to 7), its centre and first point again, the
// tube's thickness, and a pole's direction and length.
inline constexpr uint32_t kHoopShaderClass = 0x1000053;
inline constexpr uint32_t kPoleShaderClass = 0x1000054;
inline constexpr uint32_t kHoopControlPointState = 0x100011B;
inline constexpr uint32_t kHoopCentreState = 0x100011C;
inline constexpr uint32_t kHoopFirstPointState = 0x100011D;
inline constexpr uint32_t kHoopThicknessState = 0x100011E;
inline constexpr uint32_t kPoleDirectionState = 0x1000120;

// The ocean's wave-map generators' draw states: the waves' time, the scale of the wave
// map (of the layer drawn) and the camera's travel over the sphere that shifts it.
inline constexpr uint32_t kOceanWaveTimeState = 0x1000121;
inline constexpr uint32_t kOceanWaveMapScaleState = 0x1000122;
inline constexpr uint32_t kOceanWaveOffsetState = 0x1000123;

// The ocean renderer's wave detail attribute (0, 1, 2: 32, 64, 128 waves), its texture
// entries (the wave normal and displacement maps, the scene colour copy, the
// environment cube) and its draw states: the sea level (the planet's base radius
// fraction), the depth fade, opacity, refraction, specular light, the two colours, the
// wave damping, a fade distance (1500), the wave base size and its half, and the raise
// per unit of distance from the eye (a share of a pixel at that distance). The
// falloff, opacity, refraction, specular and colour states are also its attributes.
inline constexpr uint32_t kOceanWaveDetailAttribute = 0x100007B;
inline constexpr uint32_t kOceanNormalMapsEntry = 0x1000096;
inline constexpr uint32_t kOceanDisplacementMapsEntry = 0x1000098;
inline constexpr uint32_t kOceanSceneColourEntry = 0x1000099;
inline constexpr uint32_t kOceanSeaLevelState = 0x10001AA;
inline constexpr uint32_t kOceanFalloffStartState = 0x10001AB;
inline constexpr uint32_t kOceanFalloffEndState = 0x10001AC;
inline constexpr uint32_t kOceanOpacityState = 0x10001AD;
inline constexpr uint32_t kOceanRefractionIndexState = 0x10001AE;
inline constexpr uint32_t kOceanSpecularModulationState = 0x10001AF;
inline constexpr uint32_t kOceanSpecularShininessState = 0x10001B0;
inline constexpr uint32_t kOceanBlueColourState = 0x10001B1;
inline constexpr uint32_t kOceanGreenColourState = 0x10001B2;
inline constexpr uint32_t kOceanEnvironmentMapEntry = 0x10001B3;
inline constexpr uint32_t kOceanWaveReductionFactorState = 0x10001D0;
inline constexpr uint32_t kOceanWaveDepthStartState = 0x10001D1;
inline constexpr uint32_t kOceanWaveMinimumSizeState = 0x10001D2;
inline constexpr uint32_t kOceanWaveFadeDistanceState = 0x10001DE;
inline constexpr uint32_t kOceanWaveBaseSizeState = 0x10001DF;
inline constexpr uint32_t kOceanWaveHalfBaseSizeState = 0x10001E0;
inline constexpr uint32_t kOceanRaisePerDistanceState = 0x1000221;

// The atmosphere's draw states: the planet's position relative to the camera, the
// sun's direction and a direction at right angles to it, the planet's and the
// atmosphere's radius, the scattering constants (Rayleigh, Mie), the Mie phase, the
// sun's illuminance and the density falloff, the in-scattering modulation, the depth
// reconstruction (far / (far - near), far x near / (far - near), far, front-face sign),
// the inverse projection and the inverse view.
inline constexpr uint32_t kAtmospherePlanetPositionState = 0x1000124;
inline constexpr uint32_t kAtmosphereSunDirectionState = 0x1000125;
inline constexpr uint32_t kAtmosphereSunPerpendicularState = 0x1000126;
inline constexpr uint32_t kAtmosphereRadiiState = 0x1000127;
inline constexpr uint32_t kAtmosphereScatteringState = 0x1000128;
inline constexpr uint32_t kAtmospherePhaseState = 0x1000129;
inline constexpr uint32_t kAtmosphereModulationState = 0x100012A;
inline constexpr uint32_t kAtmosphereDepthState = 0x100012B;
inline constexpr uint32_t kAtmosphereInverseProjectionState = 0x100012C;
inline constexpr uint32_t kAtmosphereInverseViewState = 0x100012D;

// The atmosphere's attributes: its scattering constants.
inline constexpr uint32_t kAtmosphereModulationAttribute = 0x100005D;
inline constexpr uint32_t kAtmosphereSunIlluminanceAttribute = 0x100005E;
inline constexpr uint32_t kAtmosphereSizeScaleAttribute = 0x100005F;
inline constexpr uint32_t kAtmosphereFalloffAttribute = 0x1000060;
inline constexpr uint32_t kAtmosphereMieScatteringAttribute = 0x1000062;
inline constexpr uint32_t kAtmosphereRayleighScatteringAttribute = 0x1000063;
inline constexpr uint32_t kAtmosphereMiePhaseAttribute = 0x1000064;

// Texture entries.
inline constexpr uint32_t kInstanceMapEntry = 0x1000097;
// The blend map of a chunk's material blend pack.
inline constexpr uint32_t kBlendMapEntry = 0x100009B;
// The map the data creators scale up.
inline constexpr uint32_t kPlanetScaledCopySourceEntry = 0x10001EA;
// The height maps that the height modifier extrapolates: the first source's map, the
// part of it to sample (width, height, left, top) and its height range in metres
// relative to the planet's radius.
inline constexpr uint32_t kPlanetUpscaleSourceMapEntry = 0x10001EB; // and the next three
inline constexpr uint32_t kPlanetUpscaleCentreState = 0x10001E6;
inline constexpr uint32_t kPlanetUpscaleSourceMatrixState = 0x10001E7;
inline constexpr uint32_t kPlanetUpscaleSourceSwappedState = 0x10001E8;
inline constexpr uint32_t kPlanetUpscaleSourceRectState = 0x10001D4;
inline constexpr uint32_t kPlanetUpscaleSourceHeightRangeState = 0x10001E9;
// The gradient noise of height maps: its frequency and amplitude, the chunk's level, the
// planet's displacement range relative to its radius, and the noise textures.
inline constexpr uint32_t kPlanetHeightNoiseFrequencyState = 0x10001D6;
inline constexpr uint32_t kPlanetHeightNoiseAmplitudeState = 0x10001D7;
inline constexpr uint32_t kPlanetHeightNoiseLevelState = 0x10001D8;
inline constexpr uint32_t kPlanetDisplacementRangeState = 0x1000136;
inline constexpr uint32_t kPlanetNoisePermutationEntry = 0x10001A1;
inline constexpr uint32_t kPlanetNoiseGradientEntry = 0x10001A2;
// Where a chunk lies on the base shape (the data creators' direction matrices).
inline constexpr uint32_t kPlanetChunkToGroupMatrix = 0x010001A4;
inline constexpr uint32_t kPlanetBaseTriangleCoordinates = 0x010001A5;
inline constexpr uint32_t kPlanetBaseTriangleEdges = 0x010001A6;
inline constexpr uint32_t kPlanetBaseTriangleCornersA = 0x010001A7;
inline constexpr uint32_t kPlanetBaseTriangleCornersB = 0x010001A8;
// The normal map maker's height map and the inverse of the texture group's frame (with
// kPlanetChunkEdgeLengthState, the length of a chunk's edge in metres).
inline constexpr uint32_t kNormalSourceHeightMapEntry = 0x10001E1;
inline constexpr uint32_t kPlanetFaceInverseState = 0x10001A9;
// The map compressor's source: a colour map, or a normal map.
inline constexpr uint32_t kCompressColourSourceMapEntry = 0x10001EF;
inline constexpr uint32_t kCompressNormalSourceMapEntry = 0x10001F0;
// The noise map maker's octaves (one per lane), the chunk's level, the chunk's quarter
// of its parent (left, top, width, height) and the parent's map.
inline constexpr uint32_t kPlanetNoiseDetailFrequencyState = 0x1000194;
inline constexpr uint32_t kPlanetNoiseDetailAmplitudeState = 0x1000195;
inline constexpr uint32_t kPlanetNoiseDetailScaleState = 0x1000196;
inline constexpr uint32_t kPlanetNoiseFrequencyState = 0x1000197;
inline constexpr uint32_t kPlanetNoiseAmplitudeState = 0x1000198;
inline constexpr uint32_t kPlanetNoiseLevelState = 0x1000199;
inline constexpr uint32_t kPlanetNoiseParentRectState = 0x100019A;
// The material type map that the water map maker reads: kDetailSourceTypeMapEntry.

// What the detail colour drawing reads: the planet's colour and radius, the face matrix
// of the chunk's texture group (or the identity, with the flag set, from the level
// limit on), the chunk's edge length and 2 to the power of its level, the planet
// manager's two view switches, and the source maps by index (0 colour, 1 material type,
// 2 height, then 3 to 6).
inline constexpr uint32_t kPlanetColourState = 0x1000111;
inline constexpr uint32_t kPlanetRadiusState = 0x10001CD;
inline constexpr uint32_t kPlanetChunkEdgeLengthState = 0x10001F1;
inline constexpr uint32_t kPlanetFaceIsIdentityState = 0x10001F2;
inline constexpr uint32_t kPlanetLevelScaleState = 0x10001FC;
inline constexpr uint32_t kPlanetViewSwitchAState = 0x10001FD;
inline constexpr uint32_t kPlanetViewSwitchBState = 0x10001FE;
inline constexpr uint32_t kDetailSourceColourMapEntry = 0x100019B;
inline constexpr uint32_t kDetailSourceTypeMapEntry = 0x100019C;
inline constexpr uint32_t kDetailSourceHeightMapEntry = 0x100019D;
inline constexpr uint32_t kDetailSource4Entry = 0x100019E;
inline constexpr uint32_t kDetailSource5Entry = 0x100019F;
inline constexpr uint32_t kDetailSource6Entry = 0x10001A0;
inline constexpr uint32_t kDetailSource3Entry = 0x10001A3;

// What the road drawings read: a road's points (start point, points, end point), its
// width, the share of the road proper in its full width with falloff, the distance
// along its parent road at its first point and each point's distance along it; the
// road's material type and the edge and centre markings' types and sizes.
inline constexpr uint32_t kPlanetDetailRoadTypeIdState = 0x10001F6;
inline constexpr uint32_t kPlanetDetailRoadPointsState = 0x10001F7;
inline constexpr uint32_t kPlanetDetailRoadWidthState = 0x10001F8;
inline constexpr uint32_t kPlanetDetailRoadCoreFractionState = 0x10001F9;
inline constexpr uint32_t kPlanetDetailRoadEdgeMarkingIdState = 0x1000201;
inline constexpr uint32_t kPlanetDetailRoadEdgeMarkingWidthState = 0x1000202;
inline constexpr uint32_t kPlanetDetailRoadEdgeMarkingOffsetState = 0x1000203;
inline constexpr uint32_t kPlanetDetailRoadEdgeMarkingDoubleLineState = 0x1000204;
inline constexpr uint32_t kPlanetDetailRoadCentreMarkingIdState = 0x1000205;
inline constexpr uint32_t kPlanetDetailRoadCentreMarkingWidthState = 0x1000206;
inline constexpr uint32_t kPlanetDetailRoadCentreMarkingLengthState = 0x1000207;
inline constexpr uint32_t kPlanetDetailRoadCentreMarkingSpacingState = 0x1000208;
inline constexpr uint32_t kPlanetDetailRoadStartDistanceState = 0x1000209;
inline constexpr uint32_t kPlanetDetailRoadPointDistancesState = 0x100020A;

// The draw states of the planet's chunk shaders: the sun's direction and the eye in
// the planet's own space, the camera's tangent frame and the angles it has travelled,
// the detail constants, the average colours of a blend pack's materials (column j:
// slot j), a chunk slot's height range, its texture group's colour and a node's
// centroid.
inline constexpr uint32_t kSunDirectionState = 0x100010E;
inline constexpr uint32_t kEyePositionState = 0x100010F;
inline constexpr uint32_t kFrameAnglesState = 0x100012E;
inline constexpr uint32_t kDetailScaleState = 0x100012F;
inline constexpr uint32_t kFrameMatrixState = 0x1000130;
inline constexpr uint32_t kMaterialColoursState = 0x1000131;
inline constexpr uint32_t kDetailConstantsState = 0x1000132;
inline constexpr uint32_t kHeightRangeState = 0x1000137;
inline constexpr uint32_t kGroupColourState = 0x10001B4;
inline constexpr uint32_t kNodeCentroidState = 0x10001DB;
// The matrix a chunk slot's texture group draws with, and a node's rotation frame from
// the detail start level on.
inline constexpr uint32_t kFaceMatrixState = 0x1000186;

// The detail states that the planet's detail settings write for the detail shaders,
// by material type t (0 to 63): the type's coverage and presence, each of its four
// bands' range and falloff, coverage colour and texture slot (index 4t + band), its
// kind 1 and kind 2 constraints and their mask, and its nine fallback types (index
// 9t + k); by texture slot: the extent of the slot's texture and the texture itself.
inline constexpr uint32_t kDetailBandRangeState = 0x100018D;
inline constexpr uint32_t kDetailBandColourState = 0x100018E;
inline constexpr uint32_t kDetailConstraintMaskState = 0x100018F;
inline constexpr uint32_t kDetailKindOneConstraintState = 0x1000190;
inline constexpr uint32_t kDetailKindTwoConstraintState = 0x1000191;
inline constexpr uint32_t kDetailFallbackTypeState = 0x1000192;
inline constexpr uint32_t kDetailTypeCoverageState = 0x1000193;
inline constexpr uint32_t kDetailTypePresentState = 0x10001DD;
inline constexpr uint32_t kDetailBandTextureSlotState = 0x10001F3;
inline constexpr uint32_t kDetailTextureExtentState = 0x10001F4;
inline constexpr uint32_t kDetailTextureEntry = 0x10001F5;

// The planet's second input (the camera it follows) and its view-tracking attribute.
inline constexpr uint32_t kPlanetCameraInput = 0x100007C;
inline constexpr uint32_t kViewTrackingAttribute = 0x10001C6;

// Device states of the opaque cascaded shadow maps; the shaders read them by these
// names (plain identifiers, as shading languages want them).
inline constexpr uint32_t kCascadeSlicesState = 0x10001B6;
inline constexpr uint32_t kShadowDepthBiasState = 0x10001B7;
inline constexpr uint32_t kCascadeSplitsState = 0x10001B8;
inline constexpr uint32_t kShadowMapState = 0x10001B9;
inline constexpr uint32_t kShadowTextureState = 0x10001BA;

// The user interface's shader classes: its vertex-coloured and its textured quads,
// named by the application's shader profile.
inline constexpr uint32_t kUIColoredShaderClass = 0x1000084;
inline constexpr uint32_t kUITexturedShaderClass = 0x1000085;
// The opacity of the user-interface control being drawn (a float user state).
inline constexpr uint32_t kUIOpacityState = 0x1000160;

// A fixed symbol's text and identifier.
using FixedSymbol = ZUtils::SymbolBinding;

// Every fixed symbol, in increasing order of identifier.
inline constexpr FixedSymbol kFixedSymbols[] = {
    {"HV::AtmosphereDrawn", kAtmosphereDrawnVariable},
    {"HV::OceanWavesFrozen", kOceanWavesFrozenVariable},
    {"HV::OceanDrawn", kOceanDrawnVariable},
    {"HV::GastoniaWalkLeft", kGastoniaWalkLeftAnimation},
    {"HV::GastoniaWalkRight", kGastoniaWalkRightAnimation},
    {"HV::AcrocanthWalkLeft", kAcrocanthWalkLeftAnimation},
    {"HV::AcrocanthWalkRight", kAcrocanthWalkRightAnimation},
    {"HV::DinosaurTurn", kDinosaurTurnParameter},
    {"HV::GastoniaRunLeft", kGastoniaRunLeftAnimation},
    {"HV::GastoniaRunRight", kGastoniaRunRightAnimation},
    {"HV::AcrocanthRestFirst", kAcrocanthRestFirstAnimation},
    {"HV::AcrocanthRestSecond", kAcrocanthRestSecondAnimation},
    {"HV::AcrocanthRestMix", kAcrocanthRestMixParameter},
    {"HV::GastoniaRest", kGastoniaRestAnimation},
    {"HV::GastoniaRestMix", kGastoniaRestParameter},
    {"HoopShader", kHoopShaderClass},
    {"PoleShader", kPoleShaderClass},
    {"HV::InScatteringModulation", kAtmosphereModulationAttribute},
    {"HV::SunIlluminanceAtAtmosphere", kAtmosphereSunIlluminanceAttribute},
    {"HV::AtmosphereSizeScale", kAtmosphereSizeScaleAttribute},
    {"HV::AtmosphereFalloffConstant", kAtmosphereFalloffAttribute},
    {"HV::MieScatteringConstant", kAtmosphereMieScatteringAttribute},
    {"HV::RayleighScatteringConstant", kAtmosphereRayleighScatteringAttribute},
    {"HV::MiePhaseConstant", kAtmosphereMiePhaseAttribute},
    {"HV::HeightNoiseMap", kHeightNoiseMapKey},
    {"HV::HeightMap", kHeightMapKey},
    {"HV::InstanceMap", kInstanceMapKey},
    {"HV::NormalMap", kNormalMapKey},
    {"HV::ColourMap", kColourMapKey},
    {"HV::TypeMap", kTypeMapKey},
    {"HV::OceanWaveDetail", kOceanWaveDetailAttribute},
    {"HV::PlanetCamera", kPlanetCameraInput},
    {"StarInfiniteShader", kStarInfiniteShaderClass},
    {"StarInverseShader", kStarInverseShaderClass},
    {"MarkerShader", kMarkerShaderClass},
    {"UIColoredShader", kUIColoredShaderClass},
    {"UITexturedShader", kUITexturedShaderClass},
    {"HV::ChunkMaps", kChunkMapsCategory},
    {"HV::BlendPacks", kBlendPacksCategory},
    {"OceanNormalMaps", kOceanNormalMapsEntry},
    {"HV::InstanceMapEntry", kInstanceMapEntry},
    {"OceanDisplacementMaps", kOceanDisplacementMapsEntry},
    {"OceanSceneColour", kOceanSceneColourEntry},
    {"PlanetBlendMap", kBlendMapEntry},
    {"HV::SceneBuffersHalf", kSceneBuffersHalfVariable},
    {"HV::SceneBuffersNone", kSceneBuffersNoneVariable},
    {"HV::SceneBuffers2x2", kSceneBuffers2x2Variable},
    {"HV::SceneBuffers3x3", kSceneBuffers3x3Variable},
    {"HV::SceneBuffersFifth", kSceneBuffersFifthVariable},
    {"PlanetSunDirection", kSunDirectionState},
    {"PlanetEyePosition", kEyePositionState},
    {"PlanetColour", kPlanetColourState},
    {"HoopControlPoints", kHoopControlPointState},
    {"HoopCentre", kHoopCentreState},
    {"HoopFirstPoint", kHoopFirstPointState},
    {"HoopThickness", kHoopThicknessState},
    {"PoleDirection", kPoleDirectionState},
    {"OceanWaveTime", kOceanWaveTimeState},
    {"OceanWaveMapScale", kOceanWaveMapScaleState},
    {"OceanWaveOffset", kOceanWaveOffsetState},
    {"AtmospherePlanetPosition", kAtmospherePlanetPositionState},
    {"AtmosphereSunDirection", kAtmosphereSunDirectionState},
    {"AtmosphereSunPerpendicular", kAtmosphereSunPerpendicularState},
    {"AtmosphereRadii", kAtmosphereRadiiState},
    {"AtmosphereScattering", kAtmosphereScatteringState},
    {"AtmospherePhase", kAtmospherePhaseState},
    {"AtmosphereModulation", kAtmosphereModulationState},
    {"AtmosphereDepth", kAtmosphereDepthState},
    {"AtmosphereInverseProjection", kAtmosphereInverseProjectionState},
    {"AtmosphereInverseView", kAtmosphereInverseViewState},
    {"PlanetFrameAngles", kFrameAnglesState},
    {"PlanetDetailScale", kDetailScaleState},
    {"PlanetFrameMatrix", kFrameMatrixState},
    {"PlanetMaterialColours", kMaterialColoursState},
    {"PlanetDetailConstants", kDetailConstantsState},
    {"PlanetDisplacementRange", kPlanetDisplacementRangeState},
    {"PlanetHeightRange", kHeightRangeState},
    {"StarBrightness", kStarBrightnessState},
    {"StarSizeExponent", kStarSizeExponentState},
    {"StarFluxBase", kStarFluxBaseState},
    {"StarMaxSize", kStarMaxSizeState},
    {"StarMinSize", kStarMinSizeState},
    {"StarMaxLuminance", kStarMaxLuminanceState},
    {"StarLuminanceFactor", kStarLuminanceFactorState},
    {"StarFarDistance", kStarFarDistanceState},
    {"StarViewport", kStarViewportState},
    {"MarkerDiffuse", kMarkerDiffuseState},
    {"MarkerAmbient", kMarkerAmbientState},
    {"MarkerFade", kMarkerFadeState},
    {"MarkerLightDirection", kMarkerLightDirectionState},
    {"MarkerWorldRadius", kMarkerWorldRadiusState},
    {"UIOpacity", kUIOpacityState},
    {"PlanetFaceMatrix", kFaceMatrixState},
    {"PlanetDetailBandRanges", kDetailBandRangeState},
    {"PlanetDetailBandColours", kDetailBandColourState},
    {"PlanetDetailConstraintMasks", kDetailConstraintMaskState},
    {"PlanetDetailKindOneConstraints", kDetailKindOneConstraintState},
    {"PlanetDetailKindTwoConstraints", kDetailKindTwoConstraintState},
    {"PlanetDetailFallbackTypes", kDetailFallbackTypeState},
    {"PlanetDetailTypeCoverages", kDetailTypeCoverageState},
    {"PlanetNoiseDetailFrequency", kPlanetNoiseDetailFrequencyState},
    {"PlanetNoiseDetailAmplitude", kPlanetNoiseDetailAmplitudeState},
    {"PlanetNoiseDetailScale", kPlanetNoiseDetailScaleState},
    {"PlanetNoiseFrequency", kPlanetNoiseFrequencyState},
    {"PlanetNoiseAmplitude", kPlanetNoiseAmplitudeState},
    {"PlanetNoiseLevel", kPlanetNoiseLevelState},
    {"PlanetNoiseParentRect", kPlanetNoiseParentRectState},
    {"DetailSourceColourMap", kDetailSourceColourMapEntry},
    {"DetailSourceTypeMap", kDetailSourceTypeMapEntry},
    {"DetailSourceHeightMap", kDetailSourceHeightMapEntry},
    {"DetailSource4", kDetailSource4Entry},
    {"DetailSource5", kDetailSource5Entry},
    {"DetailSource6", kDetailSource6Entry},
    {"PlanetNoisePermutationTexture", kPlanetNoisePermutationEntry},
    {"PlanetNoiseGradientTexture", kPlanetNoiseGradientEntry},
    {"DetailSource3", kDetailSource3Entry},
    {"PlanetChunkToGroupMatrix", kPlanetChunkToGroupMatrix},
    {"PlanetBaseTriangleCoordinates", kPlanetBaseTriangleCoordinates},
    {"PlanetBaseTriangleEdges", kPlanetBaseTriangleEdges},
    {"PlanetBaseTriangleCornersA", kPlanetBaseTriangleCornersA},
    {"PlanetBaseTriangleCornersB", kPlanetBaseTriangleCornersB},
    {"PlanetFaceInverse", kPlanetFaceInverseState},
    {"OceanSeaLevel", kOceanSeaLevelState},
    {"OceanFalloffStart", kOceanFalloffStartState},
    {"OceanFalloffEnd", kOceanFalloffEndState},
    {"OceanOpacity", kOceanOpacityState},
    {"OceanRefractionIndex", kOceanRefractionIndexState},
    {"OceanSpecularModulation", kOceanSpecularModulationState},
    {"OceanSpecularShininess", kOceanSpecularShininessState},
    {"OceanBlueColour", kOceanBlueColourState},
    {"OceanGreenColour", kOceanGreenColourState},
    {"OceanEnvironmentMap", kOceanEnvironmentMapEntry},
    {"PlanetGroupColour", kGroupColourState},
    {"HVCascadeSlices", kCascadeSlicesState},
    {"HVZBias", kShadowDepthBiasState},
    {"HVClipPlane", kCascadeSplitsState},
    {"HVShadowMap", kShadowMapState},
    {"HVShadowTex", kShadowTextureState},
    {"HV::ViewTracking", kViewTrackingAttribute},
    {"PlanetRadius", kPlanetRadiusState},
    {"OceanWaveReductionFactor", kOceanWaveReductionFactorState},
    {"OceanWaveDepthStart", kOceanWaveDepthStartState},
    {"OceanWaveMinimumSize", kOceanWaveMinimumSizeState},
    {"PlanetUpscaleSourceRect", kPlanetUpscaleSourceRectState},
    {"PlanetHeightNoiseFrequency", kPlanetHeightNoiseFrequencyState},
    {"PlanetHeightNoiseAmplitude", kPlanetHeightNoiseAmplitudeState},
    {"PlanetHeightNoiseLevel", kPlanetHeightNoiseLevelState},
    {"PlanetNodeCentroid", kNodeCentroidState},
    {"PlanetDetailTypePresent", kDetailTypePresentState},
    {"OceanWaveFadeDistance", kOceanWaveFadeDistanceState},
    {"OceanWaveBaseSize", kOceanWaveBaseSizeState},
    {"OceanWaveHalfBaseSize", kOceanWaveHalfBaseSizeState},
    {"NormalSourceHeightMap", kNormalSourceHeightMapEntry},
    {"PlanetUpscaleCentre", kPlanetUpscaleCentreState},
    {"PlanetUpscaleSourceMatrix", kPlanetUpscaleSourceMatrixState},
    {"PlanetUpscaleSourceSwapped", kPlanetUpscaleSourceSwappedState},
    {"PlanetUpscaleSourceHeightRange", kPlanetUpscaleSourceHeightRangeState},
    {"PlanetScaledCopySource", kPlanetScaledCopySourceEntry},
    {"PlanetUpscaleSourceMap0", kPlanetUpscaleSourceMapEntry},
    {"PlanetUpscaleSourceMap1", kPlanetUpscaleSourceMapEntry + 1},
    {"PlanetUpscaleSourceMap2", kPlanetUpscaleSourceMapEntry + 2},
    {"PlanetUpscaleSourceMap3", kPlanetUpscaleSourceMapEntry + 3},
    {"CompressColourSourceMap", kCompressColourSourceMapEntry},
    {"CompressNormalSourceMap", kCompressNormalSourceMapEntry},
    {"PlanetChunkEdgeLength", kPlanetChunkEdgeLengthState},
    {"PlanetFaceIsIdentity", kPlanetFaceIsIdentityState},
    {"PlanetDetailBandTextureSlots", kDetailBandTextureSlotState},
    {"PlanetDetailTextureExtents", kDetailTextureExtentState},
    {"PlanetDetailTextures", kDetailTextureEntry},
    {"PlanetDetailRoadTypeID", kPlanetDetailRoadTypeIdState},
    {"PlanetDetailRoadPoints", kPlanetDetailRoadPointsState},
    {"PlanetDetailRoadWidth", kPlanetDetailRoadWidthState},
    {"PlanetDetailRoadCoreFraction", kPlanetDetailRoadCoreFractionState},
    {"PlanetLevelScale", kPlanetLevelScaleState},
    {"PlanetViewSwitchA", kPlanetViewSwitchAState},
    {"PlanetViewSwitchB", kPlanetViewSwitchBState},
    {"PlanetDetailRoadEdgeMarkingID", kPlanetDetailRoadEdgeMarkingIdState},
    {"PlanetDetailRoadEdgeMarkingWidth", kPlanetDetailRoadEdgeMarkingWidthState},
    {"PlanetDetailRoadEdgeMarkingOffset", kPlanetDetailRoadEdgeMarkingOffsetState},
    {"PlanetDetailRoadEdgeMarkingDoubleLine", kPlanetDetailRoadEdgeMarkingDoubleLineState},
    {"PlanetDetailRoadCentreMarkingID", kPlanetDetailRoadCentreMarkingIdState},
    {"PlanetDetailRoadCentreMarkingWidth", kPlanetDetailRoadCentreMarkingWidthState},
    {"PlanetDetailRoadCentreMarkingLength", kPlanetDetailRoadCentreMarkingLengthState},
    {"PlanetDetailRoadCentreMarkingSpacing", kPlanetDetailRoadCentreMarkingSpacingState},
    {"PlanetDetailRoadStartDistance", kPlanetDetailRoadStartDistanceState},
    {"PlanetDetailRoadPointDistances", kPlanetDetailRoadPointDistancesState},
    {"HV::Buildings", kBuildingsCategory},
    {"HV::BuildingList", kBuildingsKey},
    {"HV::DinosaurHomeRadius", kDinosaurHomeRadiusAttribute},
    {"OceanRaisePerDistance", kOceanRaisePerDistanceState},
};

// The text of a fixed symbol; null for an identifier the table does not hold.
constexpr const char* fixedSymbolName(uint32_t id)
{
    for (const FixedSymbol& symbol : kFixedSymbols) {
        if (symbol.id == id) {
            return symbol.name;
        }
    }
    return nullptr;
}

} // namespace HV
