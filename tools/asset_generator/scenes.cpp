// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scenes.h"

#include "emoji.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The window shows the picture only in a thin frame around two panels:
// rows above 24 and below 497, columns left of 24 and right of 817, and the
// 15-pixel gap at rows 377-392. Anything meant to be seen goes there.
constexpr int kWidth = 850;
// hill() puts its lower corners 10 pixels beyond this height so the ground fill and its stroked
// edge run past the bottom of the image.
constexpr int kHeight = 531;

// Fixed-seed generator for scattering flowers; the standard distributions
// differ between library versions, so only the raw sequence is used.
class Scatter {
public:
    // Advances a 64-bit linear congruential state and maps its upper bits into [low, high]; for
    // next(-6, 6) the span is 13, so a remainder of 0..12 becomes -6..6. It expects high >= low.
    int next(int low, int high) // inclusive
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + static_cast<int>((m_state >> 33) % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    // Fixed seed: each run yields the same sequence, so flowers land in the same places; adding or
    // removing any call to next shifts every flower drawn after it.
    std::uint64_t m_state = 20240601;
};

const QColor kOutline(0x4E, 0x34, 0x2E);

// Eighteen translucent 9-degree wedges, one every 20 degrees; 1200-pixel arms outreach the
// farthest corner from (66, 60), about 915 pixels away, so each wedge runs off the image.
void drawSunRays(QPainter &p, QPointF centre)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 55));
    for (int i = 0; i < 18; ++i) {
        const qreal a0 = qDegreesToRadians(i * 20.0);
        const qreal a1 = qDegreesToRadians(i * 20.0 + 9.0);
        QPainterPath wedge(centre);
        wedge.lineTo(centre + 1200 * QPointF(qCos(a0), qSin(a0)));
        wedge.lineTo(centre + 1200 * QPointF(qCos(a1), qSin(a1)));
        wedge.closeSubpath();
        p.drawPath(wedge);
    }
    p.restore();
}

// The pen is centred on the arc, so the first radius is half a band inside outerRadius and each
// band steps 11 inward; pens 0.6 wider than a band overlap so no seam shows. Angles are in
// sixteenths of a degree, 0 to 180 being the upper half.
void drawRainbow(QPainter &p, QPointF centre, qreal outerRadius)
{
    static const QColor bands[] = {0xFF5A5A, 0xFFA53D, 0xFFE84D, 0x6CCB5F,
                                   0x45A8F5, 0x6A6FD8, 0xB55BD0};
    const qreal band = 11;
    p.save();
    p.setBrush(Qt::NoBrush);
    qreal r = outerRadius - band / 2;
    for (const QColor &c : bands) {
        p.setPen(QPen(c, band + 0.6, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
        r -= band;
    }
    p.restore();
}

// Draws in its own unit space around centre; the mouth arc starts at 200 degrees and spans 140,
// the lower part of its ellipse, and save/restore keep the transform from leaking to the caller.
void drawSmile(QPainter &p, QPointF centre, qreal scale)
{
    p.save();
    p.translate(centre);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(QPointF(-12, -6), 4, 6);
    p.drawEllipse(QPointF(12, -6), 4, 6);
    p.setBrush(QColor(255, 120, 120, 150));
    p.drawEllipse(QPointF(-21, 6), 6, 4);
    p.drawEllipse(QPointF(21, 6), 6, 4);
    p.setPen(QPen(kOutline, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-11, -6, 22, 18), 200 * 16, 140 * 16);
    p.restore();
}

void drawSun(QPainter &p, QPointF centre, qreal radius)
{
    p.save();
    p.setPen(QPen(QColor(0xFF, 0x9F, 0x1C), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFF, 0xC9, 0x2E));
    // Twelve triangular rays every 30 degrees, offset by 15; their bases at 0.9 of the radius are
    // covered by the disc drawn afterwards, leaving tips out to 1.55 radii.
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0 + 15.0);
        const QPointF dir(qCos(a), qSin(a));
        const QPointF side(-dir.y(), dir.x());
        QPainterPath ray;
        ray.moveTo(centre + dir * radius * 0.9 + side * radius * 0.22);
        ray.lineTo(centre + dir * radius * 1.55);
        ray.lineTo(centre + dir * radius * 0.9 - side * radius * 0.22);
        ray.closeSubpath();
        p.drawPath(ray);
    }
    QRadialGradient glow(centre - QPointF(radius, radius) * 0.3, radius * 1.3);
    glow.setColorAt(0, QColor(0xFF, 0xF5, 0x9D));
    glow.setColorAt(1, QColor(0xFF, 0xD5, 0x2E));
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
    p.restore();
    // The smile is laid out for a 36-pixel sun, so radius 36 gives scale 1; it does its own save,
    // so it can run after restore.
    drawSmile(p, centre + QPointF(0, 4), radius / 36.0);
}

void drawCloud(QPainter &p, QPointF centre, qreal scale, bool smiling)
{
    QPainterPath cloud;
    const QPointF puffs[] = {{-52, 8}, {-26, -14}, {6, -26}, {38, -12}, {58, 10}, {0, 12}};
    const qreal radii[] = {26, 30, 36, 30, 22, 30};
    for (int i = 0; i < 6; ++i)
        cloud.addEllipse(centre + puffs[i] * scale, radii[i] * scale, radii[i] * scale);
    // Winding fill plus simplified() merges the six circles into one outline, so the pen strokes
    // only the outer edge and not the seams where puffs overlap.
    cloud.setFillRule(Qt::WindingFill);
    p.save();
    p.setPen(QPen(QColor(0xA8, 0xCC, 0xE6), 3));
    p.setBrush(Qt::white);
    p.drawPath(cloud.simplified());
    p.restore();
    if (smiling)
        drawSmile(p, centre + QPointF(0, -2) * scale, scale * 0.8);
}

// A strip of land whose top edge passes through the given points.
QPainterPath hill(std::initializer_list<QPointF> ridge)
{
    // Needs at least one point. The outline starts and ends 10 pixels below the image, so only the
    // ridge is seen.
    const std::vector<QPointF> pts(ridge);
    QPainterPath path(QPointF(pts.front().x(), kHeight + 10));
    path.lineTo(pts.front());
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const QPointF a = pts[i - 1], b = pts[i];
        const qreal mid = (a.x() + b.x()) / 2;
        // Both control points sit at the mid x, one at each end's height, so the curve leaves and
        // reaches every ridge point level, giving rounded tops and dips.
        path.cubicTo(QPointF(mid, a.y()), QPointF(mid, b.y()), b);
    }
    path.lineTo(pts.back().x(), kHeight + 10);
    path.closeSubpath();
    return path;
}

void drawTree(QPainter &p, QPointF foot, qreal scale)
{
    p.save();
    p.translate(foot);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(0x6D, 0x4C, 0x41), 2));
    p.setBrush(QColor(0x8D, 0x6E, 0x63));
    p.drawRoundedRect(QRectF(-7, -46, 14, 48), 4, 4);
    p.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 2.5));
    p.setBrush(QColor(0x4C, 0xAF, 0x50));
    p.drawEllipse(QPointF(-16, -58), 22, 20);
    p.drawEllipse(QPointF(16, -58), 22, 20);
    p.drawEllipse(QPointF(0, -78), 26, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    for (const QPointF apple : {QPointF(-18, -56), QPointF(12, -70), QPointF(20, -52)})
        p.drawEllipse(apple, 4, 4);
    p.restore();
}

void drawFlower(QPainter &p, QPointF head, qreal radius, const QColor &petal, bool stem)
{
    p.save();
    // The stem hangs 2.4 radii below the head with a leaf to its right; pen widths are floored so
    // tiny flowers still show lines.
    if (stem) {
        p.setPen(QPen(QColor(0x38, 0x8E, 0x3C), qMax(1.5, radius * 0.28), Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(head, head + QPointF(0, radius * 2.4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x43, 0xA0, 0x47));
        p.drawEllipse(head + QPointF(radius * 0.6, radius * 1.8), radius * 0.6, radius * 0.3);
    }
    p.setPen(QPen(petal.darker(130), qMax(0.8, radius * 0.12)));
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart starting straight up; the yellow centre drawn after them
        // covers their inner edges.
        const qreal a = qDegreesToRadians(i * 72.0 - 90.0);
        p.drawEllipse(head + QPointF(qCos(a), qSin(a)) * radius * 0.62, radius * 0.5,
                      radius * 0.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawEllipse(head, radius * 0.42, radius * 0.42);
    p.restore();
}

void drawEmoji(QPainter &p, const EmojiPainter &emoji, const char32_t *text, const char *name,
               QPointF centre, int size, bool mirrored = false)
{
    QImage image = emoji.glyph(text, name, size);
    if (mirrored)
        image = image.mirrored(true, false);
    p.drawImage(centre - QPointF(image.width(), image.height()) / 2, image);
}

} // namespace

QImage drawBackground(const EmojiPainter &emoji)
{
    // Layers are painted back to front: sky, rays, rainbow, clouds, sun, far hill with trees,
    // meadow, flowers and finally the animals.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0, QColor(0x3F, 0xB4, 0xF5));
    sky.setColorAt(1, QColor(0xC8, 0xEE, 0xFF));
    p.fillRect(image.rect(), sky);

    const QPointF sunCentre(66, 60);
    // Rays go first and the sun itself last, so the disc sits over the rainbow and clouds.
    drawSunRays(p, sunCentre);
    // With its centre at row 480 and outer radius 474, the rainbow's top reaches about row 6.
    drawRainbow(p, QPointF(440, 480), 474);
    drawCloud(p, QPointF(300, 30), 0.75, false);
    drawCloud(p, QPointF(590, 150), 0.9, false);
    drawCloud(p, QPointF(786, 44), 1.0, true);
    drawSun(p, sunCentre, 36);

    // Hills rise towards both edges so the side margins show grass.
    p.setPen(QPen(QColor(0x7C, 0xB3, 0x42), 3));
    p.setBrush(QColor(0xAE, 0xDE, 0x73));
    // End points at x -10 and 860 put both ends of the ridge outside the picture.
    p.drawPath(hill({{-10, 250}, {160, 300}, {420, 270}, {640, 305}, {860, 235}}));
    drawTree(p, QPointF(14, 292), 1.0);
    drawTree(p, QPointF(836, 280), 1.05);
    QLinearGradient meadow(0, 300, 0, kHeight);
    meadow.setColorAt(0, QColor(0x8B, 0xD9, 0x5A));
    meadow.setColorAt(1, QColor(0x4C, 0xB0, 0x4F));
    p.setPen(QPen(QColor(0x5A, 0xA6, 0x3C), 3));
    p.setBrush(meadow);
    p.drawPath(hill({{-10, 300}, {250, 345}, {520, 330}, {860, 296}}));

    Scatter scatter;
    const QColor petals[] = {0xFF6F91, 0xFFFFFF, 0xB388FF, 0xFF8A3D, 0xFF5252, 0x64B5F6,
                             0xFFEB3B};
    // Each call takes one more number from the sequence to pick one of the seven petal colours.
    const auto petal = [&] { return petals[scatter.next(0, 6)]; };
    // Meadow, mostly hidden, so the picture also stands on its own.
    for (int i = 0; i < 40; ++i)
        drawFlower(p, QPointF(scatter.next(40, 800), scatter.next(350, 480)), 6, petal(), true);
    // The gap between the panels: a row of tiny flowers.
    for (int x = 40; x < 810; x += 38)
        drawFlower(p, QPointF(x + scatter.next(-6, 6), 383 + scatter.next(-1, 2)), 4.5, petal(),
                   false);
    // Left and right margins.
    for (int y = 312; y < 490; y += 24) {
        // Left flowers stand at x 10 to 16 and right ones at 828 to 836, one every 24 rows from
        // 312, jittered up to 4 rows.
        drawFlower(p, QPointF(10 + scatter.next(0, 6), y + scatter.next(-4, 4)), 6.5, petal(), true);
        drawFlower(p, QPointF(828 + scatter.next(0, 8), y + scatter.next(-4, 4)), 6.5, petal(), true);
    }
    // Bottom margin, leaving room for the little animals.
    const int animalsAt[] = {46, 290, 560, 770};
    // One flower every 30 pixels along row 505; a flower within 21 pixels of an animal's x is left
    // out, e.g. fx 40 is 6 from 46 and is skipped.
    for (int x = 14; x < kWidth; x += 30) {
        // Separate statements fix the order in which the two offsets and the colour are drawn.
        const int fx = x + scatter.next(-5, 5);
        const int fy = 505 + scatter.next(-3, 3);
        // The colour is drawn even when the flower is skipped, so skipping does not shift the
        // numbers used by later flowers.
        const QColor colour = petal();
        if (std::none_of(std::begin(animalsAt), std::end(animalsAt),
                         [fx](int ax) { return std::abs(fx - ax) < 22; }))
            drawFlower(p, QPointF(fx, fy), 7.5, colour, true);
    }

    drawEmoji(p, emoji, U"\U0001F407", "兔子 rabbit", {130, 332}, 56);
    drawEmoji(p, emoji, U"\U0001F425", "小鸡 chick", {700, 330}, 40);
    drawEmoji(p, emoji, U"\U0001F426", "小鸟 bird", {200, 12}, 22, true);
    drawEmoji(p, emoji, U"\U0001F426", "小鸟 bird", {530, 13}, 18);
    drawEmoji(p, emoji, U"\U0001F98B", "蝴蝶 butterfly", {12, 200}, 20);
    drawEmoji(p, emoji, U"\U0001F98B", "蝴蝶 butterfly", {830, 170}, 20);
    // Row 384 lies in the 377-392 gap between the panels.
    drawEmoji(p, emoji, U"\U0001F41D", "蜜蜂 bee", {455, 384}, 14);
    drawEmoji(p, emoji, U"\U0001F407", "兔子 rabbit", {46, 510}, 30);
    drawEmoji(p, emoji, U"\U0001F41E", "瓢虫 ladybird", {290, 512}, 18);
    drawEmoji(p, emoji, U"\U0001F40C", "蜗牛 snail", {560, 512}, 24);
    drawEmoji(p, emoji, U"\U0001F424", "小鸡 chick", {770, 511}, 26);
    p.end();
    return image;
}

namespace {

constexpr QSize kMarkSize(66, 82);

// Thick rounded strokes with a darker rim read well even at half size.
QImage drawMark(const QPainterPath &shape, const QColor &rim, const QColor &fill)
{
    // White canvas, since the marks are saved as JPEG. The path is stroked three times: a 17-pixel
    // rim, a 10-pixel fill leaving 3.5 pixels of rim each side, then a translucent highlight moved
    // up and left.
    QImage image(kMarkSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim, 17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.setPen(QPen(fill, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 120), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shape.translated(-1.5, -2));
    p.end();
    return image;
}

} // namespace

QImage drawRightMark()
{
    QPainterPath tick(QPointF(13, 43));
    tick.lineTo(27, 58);
    tick.lineTo(53, 25);
    return drawMark(tick, QColor(0x2E, 0x8B, 0x3A), QColor(0x5C, 0xD0, 0x5E));
}

QImage drawWrongMark()
{
    // moveTo starts a second subpath, so the two diagonals are stroked as separate lines.
    QPainterPath cross(QPointF(17, 25));
    cross.lineTo(49, 57);
    cross.moveTo(49, 25);
    cross.lineTo(17, 57);
    return drawMark(cross, QColor(0xD3, 0x3F, 0x3F), QColor(0xFF, 0x7A, 0x7A));
}

QImage drawIcon(int size)
{
    // Transparent fill leaves everything outside the figure clear; the drawing is laid out on a
    // 256-unit grid and scaled to size.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    // Keep outlines at least about one pixel wide in the small sizes.
    const qreal line = qMax(7.0, 1.15 * 256.0 / size);
    // At size 16 the width is 1.15 × 16 = 18.4 units, scaling back to 1.15 pixels; above about
    // size 42 the 7-unit floor wins.
    const QPen outline(kOutline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QColor skin(0xFF, 0xD7, 0xAE);
    const QColor hair(0x8A, 0x4B, 0x22);

    p.setPen(outline);
    p.setBrush(skin);
    // Ears are drawn before the head, so the head covers their inner halves.
    p.drawEllipse(QPointF(44, 146), 18, 20);
    p.drawEllipse(QPointF(212, 146), 18, 20);
    p.drawEllipse(QPointF(128, 142), 84, 82);

    QPainterPath hairCap(QPointF(44, 150));
    hairCap.cubicTo(34, 40, 222, 40, 212, 150);
    hairCap.quadTo(206, 112, 186, 104);
    hairCap.quadTo(172, 124, 150, 110);
    hairCap.quadTo(128, 126, 106, 110);
    hairCap.quadTo(84, 124, 70, 104);
    hairCap.quadTo(50, 112, 44, 150);
    QPainterPath tuft(QPointF(112, 62));
    tuft.quadTo(104, 24, 146, 26);
    tuft.quadTo(124, 36, 140, 62);
    p.setBrush(hair);
    p.drawPath(tuft);
    p.drawPath(hairCap);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3E, 0x27, 0x23));
    p.drawEllipse(QPointF(98, 150), 11, 14);
    p.drawEllipse(QPointF(158, 150), 11, 14);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(102, 145), 4, 4);
    p.drawEllipse(QPointF(162, 145), 4, 4);
    p.setBrush(QColor(0xFF, 0x80, 0x80, 170));
    p.drawEllipse(QPointF(74, 180), 15, 10);
    p.drawEllipse(QPointF(182, 180), 15, 10);

    // The mouth closes along a shallow curve back to its start, giving a filled open smile with an
    // outline 0.7 of the main width.
    QPainterPath mouth(QPointF(100, 180));
    mouth.cubicTo(108, 218, 148, 218, 156, 180);
    mouth.quadTo(128, 190, 100, 180);
    p.setBrush(QColor(0xE0, 0x3E, 0x3E));
    p.setPen(QPen(kOutline, line * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mouth);

    // The "+" badge the child holds up: this is an adding game.
    const QPointF badge(200, 204);
    // Drawn last so the badge stays on top of the face; the plus is two crossing 56 x 18 rounded
    // bars.
    p.setPen(outline);
    p.setBrush(QColor(0xFF, 0x9E, 0x1B));
    p.drawEllipse(badge, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(badge.x() - 28, badge.y() - 9, 56, 18), 6, 6);
    p.drawRoundedRect(QRectF(badge.x() - 9, badge.y() - 28, 18, 56), 6, 6);
    p.end();
    return image;
}
