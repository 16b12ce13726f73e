#pragma once

// The names of the events the components dispatch. Listeners compare them exactly.
inline constexpr char ComponentTouchBegan[] = "ComponentTouchBegan";
inline constexpr char ComponentTouchMove[] = "ComponentTouchMove";
inline constexpr char ComponentTouchMoveStand[] = "ComponentTouchMoveStand";
inline constexpr char ComponentTouchMoveALL[] = "ComponentTouchMoveALL";
inline constexpr char ComponentTouchMoveInRect[] = "ComponentTouchMoveInRect";
inline constexpr char ComponentTouchEnd[] = "ComponentTouchEnd";
inline constexpr char ComponentTouchCancle[] = "ComponentTouchCancle";
inline constexpr char TouchRoateteEnd[] = "TouchRoateteEnd";
