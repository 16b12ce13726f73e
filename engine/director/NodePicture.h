#pragma once

#include <vector>

namespace engine {

class Node;
class RenderTexture;

// Draws `layer` into `picture` as RenderTexture::render(layer, scale) would on the frame's clear
// colour, with the nodes of `leftOut` (below `layer`) hidden: a photo of a screen without its buttons.
// When the frame last drawn already shows that picture but for some parts (`layer` is a child of the
// running scene, nothing has been updated since, the picture has the frame's size and mapping), the
// frame is copied and only the parts where it showed something else are drawn again: the left-out
// nodes and the scene's other children. Those nodes must show then as they did in that frame (only
// input has been handled since). Otherwise the layer is drawn whole.
void drawNodePicture(RenderTexture& picture, Node& layer, float scale, const std::vector<Node*>& leftOut);

} // namespace engine
