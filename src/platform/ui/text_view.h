#pragma once
// TextView: one line of text centred (or aligned) on its node.

#include <string>

#include "platform/render/image.h"
#include "platform/scene_component.h"

enum class TextAlign { Left, Center, Right };

class TextView : public SceneComponent {
public:
    std::string text;
    float fontSize = 0.5f;  // height of a line in the node's units
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    bool bold = false;

    void SetText(const std::string& t) { text = t; }
    const std::string& GetText() const { return text; }
};
