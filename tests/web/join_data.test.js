'use strict';
// The module's data, joined for the site (web/join_data.js): segments close
// together become one, far ones stay apart, the memory a module starts with
// is the same, and data it cannot read is left alone.
const assert = require('assert');
const {joinData} = require('../../web/join_data');

// A module of one memory page, exported, and the given data segments, each
// [offset, bytes] (active) or [null, bytes] (passive).
function module(segments) {
  const vector = (items) => [items.length, ...items.flat()];
  const section = (id, body) => [id, body.length, ...body];
  const leb = (value) => {  // signed, as offsets are written
    const bytes = [];
    for (;;) {
      const low = value & 0x7f;
      value >>= 7;
      if ((value === 0 && !(low & 0x40)) || (value === -1 && low & 0x40)) return [...bytes, low];
      bytes.push(low | 0x80);
    }
  };
  const data = segments.map(([offset, bytes]) =>
    offset === null ? [1, bytes.length, ...bytes] : [0, 0x41, ...leb(offset), 0x0b, bytes.length, ...bytes]);
  return Buffer.from([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    ...section(5, vector([[0x00, 0x01]])),                    // memory: 1 page
    ...section(7, vector([[0x03, 0x6d, 0x65, 0x6d, 0x02, 0x00]])),  // export "mem"
    ...section(12, [segments.length]),                         // data count
    ...section(11, vector(data)),
  ]);
}

function memory(wasm) {
  return Buffer.from(new WebAssembly.Instance(new WebAssembly.Module(wasm)).exports.mem.buffer);
}

// The number the data count section gives (these modules' sections are all
// shorter than 128 bytes, so each size is one byte).
function dataSegments(wasm) {
  for (let at = 8; at < wasm.length; at += 2 + wasm[at + 1]) if (wasm[at] === 12) return wasm[at + 2];
  return null;
}

const cases = [
  {name: 'tables cut at their null pointers become one segment',
   segments: [[16, [1, 2, 3]], [27, [4]], [36, [5, 6]]], joined: 1},
  {name: 'segments a long run of zeros apart stay apart',
   segments: [[16, [1, 2]], [3000, [3]], [3010, [4]]], joined: 2},
  {name: 'an offset that takes two bytes to write',
   segments: [[100, [7]], [110, [8]], [300, [9]]], joined: 1},
  {name: 'a lone segment',
   segments: [[1024, [1, 2, 3, 4]]], joined: 1},
  // Passive segments are copied by the code, by their index.
  {name: 'a module with a passive segment is left alone',
   segments: [[16, [1]], [null, [2]], [30, [3]]], joined: 'unchanged'},
];

let failed = 0;
for (const {name, segments, joined} of cases) {
  try {
    const given = module(segments);
    const result = joinData(given);
    if (joined === 'unchanged') assert.ok(result.equals(given), 'the module was rewritten');
    else assert.strictEqual(dataSegments(result), joined, 'segments after joining');
    assert.ok(memory(result).equals(memory(given)), 'the memory the module starts with');
    assert.ok(joinData(result).equals(result), 'joining again changes nothing');
    console.log(`ok: ${name}`);
  } catch (error) {
    failed += 1;
    console.log(`FAILED: ${name}: ${error.message}`);
  }
}

process.exitCode = failed === 0 ? 0 : 1;
