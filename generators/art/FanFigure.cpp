// The fan beside every number prompt: lifts a cola can, drinks, lowers it and cheers.
// Odd animation steps show every other row from the next frame, so each frame moves only a
// little from the one before it, the last one included.
#include <cmath>

#include "generators/art/Pictures.h"

namespace kh::art {

namespace {

constexpr int kW = 30;
constexpr int kH = 50;
constexpr int kFrames = 8;

struct Pose {
    Point canElbow, canHand;
    double canTilt;  // degrees, 0 upright, positive toward the mouth
    Point freeElbow, freeHand;
    int eyes;   // 0 open, 1 looking up, 2 shut with pleasure
    int mouth;  // 0 smile, 1 behind the can, 2 shouting
};

// Frame by frame: the right hand (viewer's right) holds the can, the left one cheers.
constexpr Pose kPoses[kFrames] = {
    {{23.5, 24}, {22.5, 30}, 0, {6.5, 24}, {7.5, 30}, 0, 0},
    {{24.5, 23}, {22.5, 26}, 10, {6.5, 24}, {7.5, 30}, 0, 0},
    {{24.5, 21}, {20.5, 21.5}, 30, {6.5, 24}, {7.5, 30}, 1, 0},
    {{24, 19}, {19, 16.5}, 55, {6.5, 24}, {7.5, 30}, 1, 2},
    {{23, 16.5}, {18.5, 13}, 80, {6.5, 24}, {7, 29}, 2, 1},
    {{24, 19}, {19.5, 17}, 55, {5.5, 23.5}, {5.5, 25.5}, 2, 0},
    {{24.5, 22}, {21, 21.5}, 25, {5, 23}, {5.5, 19.5}, 0, 2},
    {{24.5, 23}, {22, 26}, 10, {5.5, 23.5}, {5.5, 25.5}, 0, 2},
};

struct Inks {
    Ink skin, skinShade, hair, hairLight, shirt, shirtShade, shirtLight, logo, jeans, jeansLight,
        jeansShade, shoe, shoeShade, black, white, can, canDark, canTop, floor;
};

Inks MakeInks(InkPalette& inks) {
    return {
        inks.Cell(2, 15, 6), inks.Cell(3, 15, 6), inks.Cell(2, 6, 0),  inks.Cell(1, 6, 0),
        inks.Cell(0, 2, 0),  inks.Cell(1, 2, 0),  inks.Cell(2, 10, 2), inks.Cell(0, 14, 0),
        inks.Cell(0, 1, 0),  inks.Cell(2, 9, 1),  inks.Cell(1, 1, 0),  inks.Cell(0, 7, 0),
        inks.Cell(0, 8, 0),  inks.Cell(0, 0, 0),  inks.Cell(0, 15, 0), inks.Cell(0, 12, 0),
        inks.Cell(0, 4, 0),  inks.Cell(0, 7, 0),  inks.Cell(1, 0, 7),
    };
}

void Arm(Painter& p, const Inks& c, Point shoulder, Point elbow, Point hand) {
    // Sleeve over the upper arm, bare forearm, a fist.
    const Point sleeveEnd{shoulder.x + (elbow.x - shoulder.x) * 0.45,
                          shoulder.y + (elbow.y - shoulder.y) * 0.45};
    p.Capsule(shoulder, elbow, 1.5, c.skinShade);
    p.Capsule(elbow, hand, 1.4, c.skin);
    p.Capsule(shoulder, sleeveEnd, 2.1, c.shirt);
    p.Disc(hand.x, hand.y, 1.6, c.skin);
}

void Can(Painter& p, const Inks& c, Point hand, double tiltDegrees) {
    // A can of 3 x 6 turned about the hand; its top points up and, when tilted, to the mouth.
    const double a = tiltDegrees * 3.14159265358979 / 180.0;
    const double ux = -std::sin(a), uy = -std::cos(a);  // along the can, toward its top
    const double vx = -uy, vy = ux;                     // across it
    const auto at = [&](double along, double across) {
        return Point{hand.x + ux * along + vx * across, hand.y + uy * along + vy * across};
    };
    p.Polygon({at(-3, -1.7), at(3, -1.7), at(3, 1.7), at(-3, 1.7)}, c.can);
    p.Polygon({at(-3, 0.6), at(3, 0.6), at(3, 1.7), at(-3, 1.7)}, c.canDark);
    p.Polygon({at(-0.6, -1.7), at(0.6, -1.7), at(0.6, 1.7), at(-0.6, 1.7)}, c.white);
    p.Polygon({at(2.2, -1.7), at(3.2, -1.7), at(3.2, 1.7), at(2.2, 1.7)}, c.canTop);
    // Fingers round the can.
    p.Disc(hand.x + vx * 1.8, hand.y + vy * 1.8, 1.0, c.skin);
}

void Figure(Painter& p, InkPalette& inks, const Pose& pose) {
    const Inks c = MakeInks(inks);
    p.Fill(c.black);
    p.Ellipse(15, 48, 11, 1.6, c.floor);

    // Legs and shoes.
    p.Capsule({12, 31}, {11, 45}, 2.3, c.jeans);
    p.Capsule({18, 31}, {19, 45}, 2.3, c.jeans);
    p.Line(11, 34, 11, 43, c.jeansLight);
    p.Line(18, 34, 19, 43, c.jeansLight);
    p.Line(15, 33, 15, 36, c.jeansShade);
    p.Ellipse(9.5, 46.5, 3.4, 1.6, c.shoe);
    p.Ellipse(20.5, 46.5, 3.4, 1.6, c.shoe);
    p.Rect(7, 47, 6, 1, c.shoeShade);
    p.Rect(18, 47, 6, 1, c.shoeShade);

    // Long hair behind the shoulders.
    p.Ellipse(15, 9, 6, 6.2, c.hair);
    p.Rect(9, 9, 12, 8, c.hair);

    // T-shirt.
    p.Polygon({{9, 16}, {21, 16}, {21.5, 19}, {20.5, 32}, {9.5, 32}, {8.5, 19}}, c.shirt);
    p.Polygon({{17, 17}, {21, 16}, {21.5, 19}, {20.5, 32}, {17.5, 32}}, c.shirtShade);
    p.Line(10, 17, 10, 30, c.shirtLight);
    // A ringed planet on the chest.
    p.Ellipse(14.5, 23, 2.0, 2.0, c.logo);
    p.Line(11, 24, 18, 22, c.white);
    p.Rect(9, 31, 12, 1, c.jeansShade);  // belt line

    // Neck and head.
    p.Rect(13, 13, 4, 4, c.skinShade);
    p.Ellipse(15, 9, 4.4, 5.0, c.skin);
    p.Ellipse(15, 4.6, 4.6, 1.8, c.hair);  // fringe
    p.Plot(10, 8, c.hair);
    p.Plot(20, 8, c.hair);
    // Glasses and eyes.
    const int eyeY = pose.eyes == 1 ? 7 : 8;
    for (int ex : {12, 17}) {
        p.Rect(ex, eyeY, 2, 2, c.canTop);
        if (pose.eyes == 2)
            p.Rect(ex, eyeY + 1, 2, 1, c.black);
        else
            p.Plot(ex + (pose.eyes == 1 ? 1 : 0), eyeY + (pose.eyes == 1 ? 0 : 1), c.black);
    }
    p.Plot(14, eyeY, c.canTop);
    p.Plot(15, eyeY, c.canTop);
    // Mouth.
    if (pose.mouth == 0) {
        p.Plot(14, 12, c.canDark);
        p.Plot(15, 12, c.canDark);
        p.Plot(13, 11, c.canDark);
        p.Plot(16, 11, c.canDark);
    } else if (pose.mouth == 2) {
        p.Rect(14, 11, 2, 2, c.black);
        p.Plot(14, 12, c.canDark);
    }

    Arm(p, c, {9.5, 17.5}, pose.freeElbow, pose.freeHand);
    Arm(p, c, {20.5, 17.5}, pose.canElbow, pose.canHand);
    Can(p, c, pose.canHand, pose.canTilt);
}

}  // namespace

void DrawFanFigure(Canvas& sheet, InkPalette& inks) {
    for (int f = 0; f < kFrames; ++f) {
        Painter p(sheet, kW * f, 60, kW, kH);
        Figure(p, inks, kPoses[f]);
    }
}

}  // namespace kh::art
