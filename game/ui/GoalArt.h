/*
 * Turns a goal kind into what the player sees of it: a picture path, an inline sprite tag, a line
 * of text or the reason for a loss. It holds no state, so a caller can ask at any time. The two
 * kind lists split the kinds into main goals and limits; popups loop over them to build their
 * views and then ask the switches for each view's content. A new kind therefore needs an entry in
 * a list as well as in the switches.
 */
#pragma once
#include <string>

#include "game/core/Enums.h"

namespace pawlish {

// The picture and the wording of each goal kind on the screens.
class GoalArt {
 public:
  // A kind without a case falls out of the switch and gets the star, the same picture as
  // SERVE_CLIENTS.
  static std::string Icon(LevelEventType type) {
    switch (type) {
      case LevelEventType::SERVE_CLIENTS: return "art/icons/star.svg";
      case LevelEventType::EARN_COINS: return "art/icons/coin.svg";
      case LevelEventType::GET_LIKES: return "art/icons/like.svg";
      case LevelEventType::GET_SMILES: return "art/icons/smile.svg";
      case LevelEventType::LOSE_CLIENT: return "art/icons/life.svg";
      case LevelEventType::ANNOYED_CLIENT: return "art/icons/patience_red.svg";
      case LevelEventType::DROP_ITEMS: return "art/icons/cross.svg";
    }
    return "art/icons/star.svg";
  }
  // Inline icon of the main goal line, an index into the labels' sprite list.
  static std::string IconTag(LevelEventType type) {
    // SERVE_CLIENTS has no case of its own and takes the default; a limit kind passed here would
    // get that tag too.
    switch (type) {
      case LevelEventType::EARN_COINS: return "<sprite=1>";
      case LevelEventType::GET_LIKES: return "<sprite=4>";
      case LevelEventType::GET_SMILES: return "<sprite=5>";
      default: return "<sprite=3>";
    }
  }
  // The goals popup's line, "<N>" standing for the target.
  static std::string Pattern(LevelEventType type) {
    // The limit wordings hold no <N>, so the 0 that GoalsPopup passes as their target has no place
    // in the line.
    switch (type) {
      case LevelEventType::SERVE_CLIENTS: return "Serve <N> clients";
      case LevelEventType::EARN_COINS: return "Earn <N> coins";
      case LevelEventType::GET_LIKES: return "Collect <N> likes";
      case LevelEventType::GET_SMILES: return "Collect <N> smiles";
      case LevelEventType::LOSE_CLIENT: return "Keep your clients";
      case LevelEventType::ANNOYED_CLIENT: return "Keep clients happy";
      case LevelEventType::DROP_ITEMS: return "Drop nothing";
    }
    return "<N>";
  }
  // Why a level was lost when this limit broke.
  static std::string BrokenText(LevelEventType type) {
    switch (type) {
      case LevelEventType::LOSE_CLIENT: return "Too many clients left unserved";
      case LevelEventType::ANNOYED_CLIENT: return "Too many clients got annoyed";
      case LevelEventType::DROP_ITEMS: return "Too many things were dropped";
      default: return "A limit was broken";
    }
  }
  static constexpr LevelEventType MAIN_KINDS[] = {LevelEventType::SERVE_CLIENTS, LevelEventType::EARN_COINS,
                                                  LevelEventType::GET_LIKES, LevelEventType::GET_SMILES};
  // The order matters on screen: popups that loop over this list place their limit views in the
  // same order.
  static constexpr LevelEventType LIMIT_KINDS[] = {LevelEventType::LOSE_CLIENT, LevelEventType::ANNOYED_CLIENT,
                                                   LevelEventType::DROP_ITEMS};
};

}  // namespace pawlish
