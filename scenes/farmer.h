#pragma once

namespace dv {

class SceneObject;
class World;

// The farmer on foot, 1.8 m tall, standing at the origin facing +z (under `parent` when
// given): a capsule body with its rotation frozen on the "Character" layer, tagged "Player",
// with the CharacterController, a minimap item and a figure whose legs and arms swing as it
// walks.
SceneObject& buildFarmer(World& world, SceneObject* parent = nullptr);

// The farmer's figure (named "Figure", under `owner`, feet at the owner's origin, facing +z),
// with a CharacterWalk on `owner` that swings its limbs as the owner moves.
SceneObject& buildFarmerFigure(World& world, SceneObject& owner);

// The farmer's follow camera (a Camera tagged "MainCamera" with a CharacterCamera on the
// farmer), placed behind it.
SceneObject& buildFarmerCamera(World& world, SceneObject& farmer, SceneObject* parent = nullptr);

}  // namespace dv
