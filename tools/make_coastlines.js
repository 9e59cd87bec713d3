#!/usr/bin/env node
// SPDX-License-Identifier: Apache-2.0
// Builds the coastline charts of the eight Marsden maps, assets/chart_<key>.bin,
// from the land polygons of Natural Earth (public domain, naturalearthdata.com)
// as the npm package world-atlas ships them in TopoJSON.
//
//   cd tools && npm ci && node make_coastlines.js
//
// Each chart holds the land of its map's area plus a margin, clipped to that
// frame, simplified below what a full-screen map can show, and quantized to
// 16 bits over the frame. File layout, little-endian:
//   "KVCH", u16 version (1), u16 0,
//   i16 west, east, north, south   the map's area in whole degrees
//   f32 west, east, north, south   the frame the points are quantized over
//   u32 ring count, then per ring: u32 point count and that many u16 x, u16 y,
//   where x = 0 is the frame's west edge and y = 0 its north edge.
// Rings are closed implicitly; land is what an odd number of rings encloses.
'use strict';

const fs = require('fs');
const path = require('path');
const topojson = require('topojson-client');

// Keys and areas as in location/map_table.cpp; the program checks the area
// stored in each chart against its table.
const kMaps = [
    {key: 'msa', west: -60, east: 60, north: 85, south: -15, source: 'land-50m', tolerance: 0.03},
    {key: 'msb', west: 60, east: 180, north: 85, south: -15, source: 'land-50m', tolerance: 0.03},
    {key: 'msc', west: -180, east: -60, north: 85, south: -15, source: 'land-50m', tolerance: 0.03},
    {key: 'msd', west: -60, east: 60, north: 15, south: -85, source: 'land-50m', tolerance: 0.03},
    {key: 'mse', west: 60, east: 180, north: 15, south: -85, source: 'land-50m', tolerance: 0.03},
    {key: 'msf', west: -180, east: -60, north: 15, south: -85, source: 'land-50m', tolerance: 0.03},
    {key: 'msg', west: -10, east: 15, north: 65, south: 45, source: 'land-10m', tolerance: 0.006},
    {key: 'msh', west: 10, east: 30, north: 70, south: 50, source: 'land-10m', tolerance: 0.006},
];

// Beyond the area, so that the cut edges of clipped land never show.
const kMarginDegrees = 2;

function LandRings(source) {
    const topo = require(`world-atlas/${source}.json`);
    const land = topojson.feature(topo, topo.objects.land);
    const features = land.type === 'FeatureCollection' ? land.features : [land];
    const rings = [];
    for (const feature of features) {
        const g = feature.geometry;
        const polygons = g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
        for (const polygon of polygons) {
            for (const ring of polygon) rings.push(Unwrap(ring));
        }
    }
    return rings;
}

// The rings are spherical: one that crosses the date line jumps by a whole
// turn there (Chukotka, Fiji), and Antarctica's goes round the pole. Make
// longitudes continuous, and close a ring round a pole through the pole, so
// that every ring is a plain polygon in the plane.
function Unwrap(ring) {
    const open = ring.slice(0, -1);
    const out = [open[0].slice()];
    let offset = 0;
    const Jump = (from, to) => (to - from > 180 ? -360 : to - from < -180 ? 360 : 0);
    for (let i = 1; i < open.length; ++i) {
        offset += Jump(open[i - 1][0], open[i][0]);
        out.push([open[i][0] + offset, open[i][1]]);
    }
    // The closing edge may cross the date line as well.
    offset += Jump(open[open.length - 1][0], open[0][0]);
    if (offset !== 0) {
        const pole = out.reduce((sum, p) => sum + p[1], 0) < 0 ? -90 : 90;
        const back = open[0][0] + offset;
        out.push([back, open[0][1]], [back, pole], [open[0][0], pole]);
    }
    out.push(out[0].slice());
    return out;
}

// Sutherland-Hodgman against one edge of the frame at a time.
function ClipRing(ring, frame) {
    const edges = [
        {inside: p => p[0] >= frame.west, cut: (a, b) => AtX(a, b, frame.west)},
        {inside: p => p[0] <= frame.east, cut: (a, b) => AtX(a, b, frame.east)},
        {inside: p => p[1] <= frame.north, cut: (a, b) => AtY(a, b, frame.north)},
        {inside: p => p[1] >= frame.south, cut: (a, b) => AtY(a, b, frame.south)},
    ];
    let points = ring;
    for (const edge of edges) {
        if (points.length === 0) break;
        const out = [];
        for (let i = 0; i < points.length; ++i) {
            const current = points[i];
            const previous = points[(i + points.length - 1) % points.length];
            const currentIn = edge.inside(current);
            const previousIn = edge.inside(previous);
            if (currentIn) {
                if (!previousIn) out.push(edge.cut(previous, current));
                out.push(current);
            } else if (previousIn) {
                out.push(edge.cut(previous, current));
            }
        }
        points = out;
    }
    return points;
}

function AtX(a, b, x) {
    const t = (x - a[0]) / (b[0] - a[0]);
    return [x, a[1] + t * (b[1] - a[1])];
}

function AtY(a, b, y) {
    const t = (y - a[1]) / (b[1] - a[1]);
    return [a[0] + t * (b[0] - a[0]), y];
}

function DistanceToSegment(p, a, b) {
    const dx = b[0] - a[0];
    const dy = b[1] - a[1];
    const length2 = dx * dx + dy * dy;
    let t = length2 === 0 ? 0 : ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2;
    t = Math.max(0, Math.min(1, t));
    const ex = a[0] + t * dx - p[0];
    const ey = a[1] + t * dy - p[1];
    return Math.sqrt(ex * ex + ey * ey);
}

// Douglas-Peucker on an open polyline, without recursion (rings are long).
function SimplifyLine(points, tolerance) {
    if (points.length < 3) return points.slice();
    const keep = new Uint8Array(points.length);
    keep[0] = keep[points.length - 1] = 1;
    const stack = [[0, points.length - 1]];
    while (stack.length) {
        const [first, last] = stack.pop();
        let farthest = -1;
        let distance = tolerance;
        for (let i = first + 1; i < last; ++i) {
            const d = DistanceToSegment(points[i], points[first], points[last]);
            if (d > distance) {
                distance = d;
                farthest = i;
            }
        }
        if (farthest >= 0) {
            keep[farthest] = 1;
            stack.push([first, farthest], [farthest, last]);
        }
    }
    return points.filter((_, i) => keep[i]);
}

// A closed ring is split at the point farthest from its start, so that both
// halves keep their shape.
function SimplifyRing(ring, tolerance) {
    if (ring.length < 4) return ring;
    let farthest = 0;
    let best = -1;
    for (let i = 1; i < ring.length; ++i) {
        const d = Math.hypot(ring[i][0] - ring[0][0], ring[i][1] - ring[0][1]);
        if (d > best) {
            best = d;
            farthest = i;
        }
    }
    const first = SimplifyLine(ring.slice(0, farthest + 1), tolerance);
    const second = SimplifyLine(ring.slice(farthest).concat([ring[0]]), tolerance);
    return first.concat(second.slice(1, -1));
}

function Bounds(ring) {
    let west = Infinity, east = -Infinity, south = Infinity, north = -Infinity;
    for (const [x, y] of ring) {
        west = Math.min(west, x);
        east = Math.max(east, x);
        south = Math.min(south, y);
        north = Math.max(north, y);
    }
    return {west, east, north, south};
}

function ChartRings(map, rings) {
    const frame = {
        west: map.west - kMarginDegrees,
        east: map.east + kMarginDegrees,
        north: Math.min(90, map.north + kMarginDegrees),
        south: Math.max(-90, map.south - kMarginDegrees),
    };
    const out = [];
    for (const ring of rings) {
        const b = Bounds(ring);
        // Maps at the date line take land from beyond it, shifted by a turn.
        for (const shift of [-360, 0, 360]) {
            if (b.east + shift < frame.west || b.west + shift > frame.east) continue;
            if (b.north < frame.south || b.south > frame.north) continue;
            const shifted = shift ? ring.map(([x, y]) => [x + shift, y]) : ring;
            // GeoJSON rings repeat their first point at the end.
            const open = shifted.slice(0, -1);
            const clipped = ClipRing(open, frame);
            if (clipped.length < 3) continue;
            const simple = SimplifyRing(clipped, map.tolerance);
            if (simple.length < 3) continue;
            const sb = Bounds(simple);
            if (sb.east - sb.west < map.tolerance && sb.north - sb.south < map.tolerance) continue;
            out.push(simple);
        }
    }
    return {frame, rings: out};
}

function Quantize(value, low, high) {
    return Math.max(0, Math.min(65535, Math.round(((value - low) / (high - low)) * 65535)));
}

function Encode(map, chart) {
    const {frame} = chart;
    const rings = [];
    for (const ring of chart.rings) {
        const q = [];
        for (const [lon, lat] of ring) {
            const x = Quantize(lon, frame.west, frame.east);
            const y = Quantize(frame.north - lat, 0, frame.north - frame.south);
            const last = q[q.length - 1];
            if (!last || last[0] !== x || last[1] !== y) q.push([x, y]);
        }
        if (q.length >= 3) rings.push(q);
    }
    const points = rings.reduce((n, r) => n + r.length, 0);
    const buffer = Buffer.alloc(4 + 4 + 8 + 16 + 4 + rings.length * 4 + points * 4);
    let o = 0;
    o += buffer.write('KVCH', o, 'latin1');
    o = buffer.writeUInt16LE(1, o);
    o = buffer.writeUInt16LE(0, o);
    for (const v of [map.west, map.east, map.north, map.south]) o = buffer.writeInt16LE(v, o);
    for (const v of [frame.west, frame.east, frame.north, frame.south]) o = buffer.writeFloatLE(v, o);
    o = buffer.writeUInt32LE(rings.length, o);
    for (const ring of rings) {
        o = buffer.writeUInt32LE(ring.length, o);
        for (const [x, y] of ring) {
            o = buffer.writeUInt16LE(x, o);
            o = buffer.writeUInt16LE(y, o);
        }
    }
    return {buffer, rings: rings.length, points};
}

function Main() {
    const assets = path.join(__dirname, '..', 'assets');
    const sources = {};
    let total = 0;
    for (const map of kMaps) {
        sources[map.source] = sources[map.source] || LandRings(map.source);
        const encoded = Encode(map, ChartRings(map, sources[map.source]));
        const file = path.join(assets, `chart_${map.key}.bin`);
        fs.writeFileSync(file, encoded.buffer);
        total += encoded.buffer.length;
        console.log(`${path.basename(file)}: ${encoded.rings} rings, ${encoded.points} points, ` +
                    `${encoded.buffer.length} bytes`);
    }
    console.log(`total ${total} bytes`);
}

Main();
