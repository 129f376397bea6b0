// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures as RGB pixels: screenshots (PNG) and the program's own pictures
// (JPEG), cropped, scaled and compared the way the Windows checks do.
import fs from 'node:fs';
import jpeg from 'jpeg-js';
import { PNG } from 'pngjs';

export class Picture {
    constructor(width, height, rgb) {
        this.width = width;
        this.height = height;
        this.rgb = rgb; // width * height * 3 bytes
    }

    static fromRgba(width, height, rgba) {
        const rgb = Buffer.alloc(width * height * 3);
        for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
            rgb[j] = rgba[i];
            rgb[j + 1] = rgba[i + 1];
            rgb[j + 2] = rgba[i + 2];
        }
        return new Picture(width, height, rgb);
    }

    static fromPng(bytes) {
        const png = PNG.sync.read(bytes);
        return Picture.fromRgba(png.width, png.height, png.data);
    }

    static fromFile(path) {
        const bytes = fs.readFileSync(path);
        if (path.endsWith('.png'))
            return Picture.fromPng(bytes);
        const image = jpeg.decode(bytes, { useTArray: true, formatAsRGBA: true });
        return Picture.fromRgba(image.width, image.height, image.data);
    }

    pixel(x, y) {
        const i = 3 * (y * this.width + x);
        return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
    }

    // A region [x, y, w, h]; one partly outside is empty, which compares as
    // different from everything.
    crop([x, y, w, h]) {
        if (x < 0 || y < 0 || x + w > this.width || y + h > this.height)
            return new Picture(0, 0, Buffer.alloc(0));
        const rgb = Buffer.alloc(w * h * 3);
        for (let row = 0; row < h; ++row) {
            const from = 3 * ((y + row) * this.width + x);
            this.rgb.copy(rgb, 3 * row * w, from, from + 3 * w);
        }
        return new Picture(w, h, rgb);
    }

    // Scaled by the mean of the pixels each target pixel covers.
    resize(width, height) {
        const rgb = Buffer.alloc(width * height * 3);
        const sx = this.width / width;
        const sy = this.height / height;
        for (let ty = 0; ty < height; ++ty) {
            for (let tx = 0; tx < width; ++tx) {
                const sum = [0, 0, 0];
                let weight = 0;
                for (let y = Math.floor(ty * sy); y < Math.ceil((ty + 1) * sy); ++y) {
                    const wy = Math.min(y + 1, (ty + 1) * sy) - Math.max(y, ty * sy);
                    for (let x = Math.floor(tx * sx); x < Math.ceil((tx + 1) * sx); ++x) {
                        const w = wy * (Math.min(x + 1, (tx + 1) * sx) - Math.max(x, tx * sx));
                        const p = this.pixel(x, y);
                        for (let c = 0; c < 3; ++c)
                            sum[c] += w * p[c];
                        weight += w;
                    }
                }
                for (let c = 0; c < 3; ++c)
                    rgb[3 * (ty * width + tx) + c] = Math.round(sum[c] / weight);
            }
        }
        return new Picture(width, height, rgb);
    }

    // How many pixels match(r, g, b).
    count(match) {
        let n = 0;
        for (let i = 0; i < this.rgb.length; i += 3)
            if (match(this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]))
                ++n;
        return n;
    }
}

// Mean absolute difference per channel, 0 to 255.
export function difference(a, b) {
    if (a.width !== b.width || a.height !== b.height || a.rgb.length === 0)
        return 255;
    let sum = 0;
    for (let i = 0; i < a.rgb.length; ++i)
        sum += Math.abs(a.rgb[i] - b.rgb[i]);
    return sum / a.rgb.length;
}

// How much the colours of a region vary: 0 for a flat one.
export function spread(picture) {
    const values = picture.rgb;
    if (values.length === 0)
        return 0;
    let mean = 0;
    for (const v of values)
        mean += v;
    mean /= values.length;
    let square = 0;
    for (const v of values)
        square += (v - mean) ** 2;
    return Math.sqrt(square / values.length);
}

export const dark = (r, g, b) => r + g + b < 3 * 100;
export const red = (r, g, b) => r > 180 && g < 90 && b < 90;
