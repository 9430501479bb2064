// Painter: interface pictures painted shape by shape from signed distances (pixels, negative
// inside), each shape blended over what is already there, with a soft edge a pixel wide.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Sprite.h"

class Painter {
  public:
    // A signed distance in pixels (negative inside), and the box outside which it is surely
    // more than half a pixel: the painter leaves those pixels alone.
    struct Shape {
        std::function<float(float x, float y)> distance;
        float left = -kFar, top = -kFar, right = kFar, bottom = kFar;
    };

    Painter(int width, int height);

    void paint(const Shape& shape, engine::Color color);
    engine::Sprite sprite() const;

    // Centre, half sizes and corner radius in pixels, y down.
    static Shape Box(float cx, float cy, float halfW, float halfH, float radius);
    static Shape Disc(float cx, float cy, float radius);
    // The box turned by an angle (radians) about its centre.
    static Shape TurnedBox(float cx, float cy, float halfW, float halfH, float radius, float angle);

  private:
    static constexpr float kFar = 1e9f;

    // The shape within reach of its centre, with a pixel to spare for the soft edge.
    static Shape Around(std::function<float(float, float)> distance, float cx, float cy,
                        float reachX, float reachY);

    int width_, height_;
    std::vector<float> pixels_;
};
