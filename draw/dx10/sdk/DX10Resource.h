// The driver's identity interfaces (the shared Direct3D ones), by which it recognises
// its own objects, with the resource base its objects share with the other Direct3D
// device.
#pragma once

#include "zdrawd3d/D3DResource.h"
#include "zdrawstates/OwnObject.h"

namespace ZDraw {

Z_D3D_IDENTITY(DX10RendererIdentity, "{CF38A06C-381D-11DB-BFDA-0003C923BD89}");
Z_D3D_IDENTITY(DX10ProgramIdentity, "{CF38A06D-381D-11DB-BFDA-0003C923BD89}");
Z_D3D_IDENTITY(DX10SamplerIdentity, "{64CDB8D7-E979-11D9-93F5-0003C923BD89}");
Z_D3D_IDENTITY(DX10LightIdentity, "{5E89611A-81AB-11D9-8F3A-0003C923BD89}");
Z_D3D_IDENTITY(DX10VertexArrayIdentity, "{2E49109E-81AB-11D9-8F3A-0003C923BD89}");
Z_D3D_IDENTITY(DX10MultiVertexArrayIdentity, "{B8F96996-51DE-11DA-A8E0-000FEAE91F49}");
Z_D3D_IDENTITY(DX10BufferIdentity, "{2BEE8A7A-75E4-4273-908F-A67F9DCDDF6F}");
Z_D3D_IDENTITY(DX10RenderTargetIdentity, "{E4CC5541-59E4-4D94-801D-6617BD020895}");
Z_D3D_IDENTITY(DX10TextureIdentity, "{6C6C1EF8-81AB-11D9-8F3A-0003C923BD89}");
Z_D3D_IDENTITY(DX10CubeTextureIdentity, "{B80B7AD1-5928-11DB-8F56-0003C923BD89}");
Z_D3D_IDENTITY(DX10TextureArrayIdentity, "{D137B46E-605D-11DB-8F56-0003C923BD89}");
Z_D3D_IDENTITY(DX10VolumeTextureIdentity, "{92F24422-81AB-11D9-8F3A-0003C923BD89}");
Z_D3D_IDENTITY(DX10ModelIdentity, "{47D988C8-81AB-11D9-8F3A-0003C923BD89}");

} // namespace ZDraw
