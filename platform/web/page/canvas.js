// Draws the module's frame buffer on a 2D canvas the way the desktop window draws its draw list.

const CANVAS_UNITS = 576;
const CANVAS_HEIGHT_UNITS = 1024;
const HEADER_WORDS = 12;
const ITEM_WORDS = 26;
const CLEAR = '#171a24';
const MAX_TINTS = 192;
const REFERENCE_PX = 64;
const METRICS_PX = 1024;
// Rows per glitch band on a 1024-pixel-high output.
const BAND_ROWS_PER_1024 = 4;

const CJK = '"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC", "PingFang SC", ' +
    '"Hiragino Sans GB", "Microsoft YaHei", sans-serif';
const BOLD = '"DejaVu Sans", "Arial Black", ' + CJK;

const decoder = new TextDecoder();
const floatBits = new DataView(new ArrayBuffer(4));

function surface(w, h) {
    const c = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(w, h) :
                                                      document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
}

// The game's fonts by file or family: the title face, and a text with no font of its own, is a
// bold sans; every other text reads Chinese too.
const faces = new Map();
function face(font) {
    let f = faces.get(font);
    if (!f) {
        const bold = !font || /showcard|bold/i.test(font);
        f = {weight: bold ? 'bold ' : '', stack: bold ? BOLD : CJK};
        faces.set(font, f);
    }
    return f;
}
const cssFont = (font, px) => {
    const f = face(font);
    return `${f.weight}${px}px ${f.stack}`;
};

const channel = (v) => Math.round(Math.min(1, Math.max(0, v)) * 255);
// Pixels per canvas unit: the whole 576 x 1024 canvas fits inside the output, as on the desktop.
export const canvasScale = (width, height) =>
    Math.min(width / CANVAS_UNITS, height / CANVAS_HEIGHT_UNITS);

// Half away from zero, as the desktop rounds.
const lround = (v) => Math.sign(v) * Math.round(Math.abs(v));

function bandNoise(band, phase) {
    floatBits.setFloat32(0, phase, true);
    let h = (Math.imul(band, 0x9E3779B1) ^ floatBits.getUint32(0, true)) >>> 0;
    h = (h ^ (h >>> 16)) >>> 0;
    h = Math.imul(h, 0x7FEB352D) >>> 0;
    h = (h ^ (h >>> 15)) >>> 0;
    h = Math.imul(h, 0x846CA68B) >>> 0;
    h = (h ^ (h >>> 16)) >>> 0;
    return Math.fround(Math.fround(h) / 2147483648 - 1);
}

// Rows of the glitched frame in bands, each shifted by its own amount; neighbours with the same
// shift merge.
export function glitchBands(jitterX, jitterY, phase, width, height, bandRows) {
    const displacement = Math.fround(jitterX * width);
    const bands = [];
    bandRows = Math.max(1, bandRows);
    for (let top = 0, i = 0; top < height; top += bandRows, ++i) {
        const strength = bandNoise(i, phase);
        const shift =
            Math.abs(strength) >= jitterY ? lround(Math.fround(strength * displacement)) : 0;
        const rows = Math.min(bandRows, height - top);
        const last = bands[bands.length - 1];
        if (last && last.shift === shift)
            last.rows += rows;
        else
            bands.push({top, rows, shift});
    }
    return bands;
}

// Where the ray from the middle of the unit square at `radians` clockwise from straight up
// leaves it; y up.
function squareEdge(radians) {
    const dx = Math.sin(radians), dy = Math.cos(radians);
    const reach = 0.5 / Math.max(Math.abs(dx), Math.abs(dy));
    return [0.5 + dx * reach, 0.5 + dy * reach];
}

export function createRenderer(canvas) {
    const ctx = canvas.getContext('2d', {alpha: false});
    const measurer = surface(1, 1).getContext('2d');
    const images = new Map();
    const tints = new Map();
    const metrics = new Map();
    let glitch = null;
    let lastFont = '';
    let measuring = null;  // the font the measurer is set to

    // A font's ascent and height per unit of size, from a large size where the browser's
    // whole-pixel rounding does not matter; the line step is whole pixels at the reference size, as
    // the desktop's font engine gives it.
    function fontMetrics(font) {
        let m = metrics.get(font);
        if (!m) {
            measurer.font = cssFont(font, METRICS_PX);
            measuring = null;
            const t = measurer.measureText('Hg');
            const ascent = (t.fontBoundingBoxAscent ?? METRICS_PX * 0.93) / METRICS_PX;
            const height = ascent + (t.fontBoundingBoxDescent ?? METRICS_PX * 0.24) / METRICS_PX;
            m = {ascent, height, step: Math.ceil(height * REFERENCE_PX) / REFERENCE_PX};
            metrics.set(font, m);
        }
        return m;
    }

    function uploadImage(id, pixels, w, h) {
        if (id <= 0 || w <= 0 || h <= 0) {
            console.warn(`canvas: picture ${id} of ${w}x${h} refused`);
            return;
        }
        const c = surface(w, h);
        c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), w, h), 0, 0);
        images.set(id, c);
        for (const key of tints.keys())
            if (key.startsWith(id + ':')) tints.delete(key);
    }

    // The colour multiplies the picture; a copy per colour, the least recently used ones go.
    function tinted(id, image, r, g, b) {
        if ((r & g & b) === 255) return image;
        const key = `${id}:${(r << 16) | (g << 8) | b}`;
        let c = tints.get(key);
        if (c) {
            tints.delete(key);
        } else {
            c = surface(image.width, image.height);
            const t = c.getContext('2d');
            t.drawImage(image, 0, 0);
            t.globalCompositeOperation = 'multiply';
            t.fillStyle = `rgb(${r},${g},${b})`;
            t.fillRect(0, 0, c.width, c.height);
            t.globalCompositeOperation = 'destination-in';
            t.drawImage(image, 0, 0);
            if (tints.size >= MAX_TINTS) tints.delete(tints.keys().next().value);
        }
        tints.set(key, c);
        return c;
    }

    function measureText(font, size, text) {
        if (!text || !(size > 0)) return 0;
        if (font !== measuring) {
            measurer.font = cssFont(font, REFERENCE_PX);
            measuring = font;
        }
        return measurer.measureText(text).width * size / REFERENCE_PX;
    }

    const lineHeight = (font, size) => (size > 0 ? fontMetrics(font).step * size : 0);

    function drawSprite(g, f, u, at, r, gr, b) {
        const fill = Math.min(1, Math.max(0, f[at + 21]));
        if (fill <= 0) return;
        const x0 = f[at + 8], y0 = f[at + 9], w = f[at + 10] - x0, h = f[at + 11] - y0;
        const id = u[at + 20];
        let image = null;
        if (id !== 0) {
            image = images.get(id);
            if (!image) return;
            image = tinted(id, image, r, gr, b);
        } else {
            g.fillStyle = `rgb(${r},${gr},${b})`;
        }
        if (fill < 1) {
            // A fan from the middle, clockwise from 12 o'clock, through each corner it passes.
            const end = fill * 2 * Math.PI;
            const point = (q) => g.lineTo(x0 + w * q[0], -(y0 + h * q[1]));
            g.save();
            g.beginPath();
            g.moveTo(x0 + w * 0.5, -(y0 + h * 0.5));
            point(squareEdge(0));
            for (let corner = 0; corner < 4; ++corner) {
                const a = (2 * corner + 1) * Math.PI / 4;
                if (a < end) point(squareEdge(a));
            }
            point(squareEdge(end));
            g.closePath();
            g.clip();
        }
        if (image)
            g.drawImage(image, x0, -(y0 + h), w, h);
        else
            g.fillRect(x0, -(y0 + h), w, h);
        if (fill < 1) g.restore();
    }

    function drawText(g, f, u, bytes, at, r, gr, b) {
        const size = f[at + 22];
        const len = u[at + 21];
        if (!(size > 0) || len === 0) return;
        const ptr = u[at + 20], fontPtr = u[at + 23], fontLen = u[at + 24];
        const text = decoder.decode(bytes.subarray(ptr, ptr + len));
        const font = decoder.decode(bytes.subarray(fontPtr, fontPtr + fontLen));
        const css = cssFont(font, size);
        if (css !== lastFont) {
            g.font = css;
            lastFont = css;
        }
        g.fillStyle = `rgb(${r},${gr},${b})`;
        // The line centred in its box, narrowed to the box when it is wider.
        const m = fontMetrics(font);
        const x0 = f[at + 8], y0 = f[at + 9], x1 = f[at + 10], y1 = f[at + 11];
        const box = x1 - x0;
        const baseline = -(y0 + y1) / 2 - m.height * size / 2 + m.ascent * size;
        if (box > 0)
            g.fillText(text, (x0 + x1) / 2, baseline, box);
        else
            g.fillText(text, (x0 + x1) / 2, baseline);
    }

    function drawItems(g, heap, base, count, s, hw, hh) {
        const f = heap.f32, u = heap.u32, bytes = heap.u8;
        g.textAlign = 'center';
        g.textBaseline = 'alphabetic';
        lastFont = '';
        let clip = '';
        for (let k = 0, at = base + HEADER_WORDS; k < count; ++k, at += ITEM_WORDS) {
            const kind = u[at];
            if (kind > 1) continue;
            let want = '', left = 0, top = 0, right = 0, bottom = 0;
            if (u[at + 1]) {
                // Whole pixels that the rectangle touches, y down.
                left = Math.floor(f[at + 16] * s + hw);
                right = Math.ceil(f[at + 18] * s + hw);
                top = Math.floor(hh - f[at + 19] * s);
                bottom = Math.ceil(hh - f[at + 17] * s);
                if (!(right > left && bottom > top)) continue;  // nothing of it shows
                want = `${left},${top},${right},${bottom}`;
            }
            if (want !== clip) {
                if (clip) g.restore();
                if (want) {
                    g.save();
                    g.setTransform(1, 0, 0, 1, 0, 0);
                    g.beginPath();
                    g.rect(left, top, right - left, bottom - top);
                    g.clip();
                }
                clip = want;
                lastFont = '';
            }
            const alpha = channel(f[at + 15]);
            if (alpha === 0) continue;
            const a = f[at + 2], bb = f[at + 3], c = f[at + 4], d = f[at + 5], tx = f[at + 6],
                  ty = f[at + 7];
            if (!Number.isFinite(a + bb + c + d + tx + ty)) continue;
            // Local units, y flipped so that pictures and glyphs stand upright.
            g.setTransform(s * a, -s * bb, -s * c, s * d, s * tx + hw, hh - s * ty);
            g.globalAlpha = alpha / 255;
            const r = channel(f[at + 12]), gr = channel(f[at + 13]), b = channel(f[at + 14]);
            if (kind === 1)
                drawText(g, f, u, bytes, at, r, gr, b);
            else
                drawSprite(g, f, u, at, r, gr, b);
        }
        if (clip) g.restore();
        g.globalAlpha = 1;
        g.setTransform(1, 0, 0, 1, 0, 0);
    }

    function glitchSurfaces(w, h) {
        if (!glitch || glitch.w !== w || glitch.h !== h) {
            const make = () => surface(w, h);
            glitch = {w, h, frame: make(), banded: make(), channels: [make(), make()]};
        }
        return glitch;
    }

    // `from` drawn on `to` moved `shift` pixels to the right in rows top..top+rows; what leaves
    // one side comes in at the other.
    function copyShifted(to, from, w, top, rows, shift) {
        shift = ((shift % w) + w) % w;
        to.drawImage(from, 0, top, w - shift, rows, shift, top, w - shift, rows);
        if (shift) to.drawImage(from, w - shift, top, shift, rows, 0, top, shift, rows);
    }

    // The picture with its rows shifted in bands, then its red and blue drifted apart. Every shift
    // wraps around the width, so drifting the banded picture is shifting each band further, as
    // the desktop does band by band. Bands with one shift are drawn together through one clip.
    function composeGlitch(f, base) {
        const {w, h, frame, banded, channels} = glitch;
        const drift = f[base + 6] * w, phase = f[base + 7];
        const apart = Math.ceil(drift) * (Math.sin(phase) < 0 ? -1 : 1);
        const bandRows = lround(BAND_ROWS_PER_1024 * h / 1024);
        const byShift = new Map();
        for (const band of glitchBands(f[base + 2], f[base + 3], phase, w, h, bandRows)) {
            if (!byShift.has(band.shift)) byShift.set(band.shift, []);
            byShift.get(band.shift).push(band);
        }
        const target = apart === 0 ? ctx : banded.getContext('2d');
        for (const [shift, bands] of byShift) {
            target.save();
            target.beginPath();
            for (const band of bands) target.rect(0, band.top, w, band.rows);
            target.clip();
            copyShifted(target, frame, w, 0, h, shift);
            target.restore();
        }
        if (apart === 0) return;
        // Green stays; red and blue, each alone (darkening with a pure colour keeps one channel),
        // are added moved apart.
        const only = (g, colour) => {
            g.globalCompositeOperation = 'copy';
            g.drawImage(banded, 0, 0);
            g.globalCompositeOperation = 'darken';
            g.fillStyle = colour;
            g.fillRect(0, 0, w, h);
            g.globalCompositeOperation = 'source-over';
        };
        only(ctx, '#0f0');
        ctx.globalCompositeOperation = 'lighter';
        [['#f00', -apart], ['#00f', apart]].forEach(([colour, shift], i) => {
            only(channels[i].getContext('2d'), colour);
            copyShifted(ctx, channels[i], w, 0, h, shift);
        });
        ctx.globalCompositeOperation = 'source-over';
    }

    // Returns the number of items drawn.
    function draw(heap, ptr) {
        const base = ptr >>> 2;
        const u = heap.u32, f = heap.f32;
        const count = u[base];
        const width = u[base + 10] || canvas.width, height = u[base + 11] || canvas.height;
        const s = canvasScale(width, height), hw = width / 2, hh = height / 2;
        const glitched = u[base + 1] !== 0 && canvas.width > 0 && canvas.height > 0;
        const g =
            glitched ? glitchSurfaces(canvas.width, canvas.height).frame.getContext('2d') : ctx;
        g.setTransform(1, 0, 0, 1, 0, 0);
        g.fillStyle = CLEAR;
        g.fillRect(0, 0, canvas.width, canvas.height);
        drawItems(g, heap, base, count, s, hw, hh);
        if (glitched) composeGlitch(f, base);
        return count;
    }

    return {uploadImage, measureText, lineHeight, draw};
}
