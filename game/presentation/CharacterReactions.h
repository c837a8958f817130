#pragma once

namespace pawlish {

class Node;

// Short moves of a character's figure node (and a few pictures around it) that answer what just
// happened to it.  Looks only: they move the figure inside its character, never the character,
// draw nothing at random and leave the figure as it found it.
namespace CharacterReactions {

constexpr float SHAKE_SECONDS = 0.55f;
constexpr float POSE_SECONDS = 0.6f;
constexpr float JUMP_SECONDS = 0.64f;
constexpr float STOMP_SECONDS = 0.42f;

// A washed pet shakes the water off: a wiggle and drops flying out of its fur.
void ShakeOffWater(Node& figure);
// A groomed pet shows itself off: a hop, a proud stretch and a sparkle.
void StrikePose(Node& figure);
// A pleased visitor jumps for joy under a rising heart.
void JumpForJoy(Node& figure);
// An angry visitor stomps twice.
void Stomp(Node& figure);

}  // namespace CharacterReactions
}  // namespace pawlish
