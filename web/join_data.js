'use strict';
// Binaryen's optimizer cuts a module's data around every run of zeros it
// finds, to save the zeros' bytes. In the game's data those runs are the
// null pointers of the story's tables, eight bytes here and twelve there, and
// they come in their hundreds: the cuts leave more than 500 segments, whose
// headers compress far worse than the zeros they replace (some 600 bytes of
// Brotli against next to nothing). joinData(wasm) gives the module back with
// every two segments less than `nearby` bytes apart joined into one, the
// zeros between them written out again, and the data image unchanged. A
// module whose data it does not know how to read comes back as it was.
const nearby = 1024;
const sectionIds = {data: 11, dataCount: 12};
const i32Const = 0x41;
const end = 0x0b;

// Unsigned and signed LEB128, as a module writes its numbers.
function readNumber(bytes, at, signed = false) {
  let value = 0;
  let shift = 0;
  let byte;
  do {
    byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
  } while (byte & 0x80);
  if (signed && byte & 0x40) value -= 2 ** shift;
  return [value, at];
}

function number(value, signed = false) {
  const bytes = [];
  for (;;) {
    const low = value & 0x7f;
    value = Math.floor(value / 128);
    const done = signed ? (value === 0 && !(low & 0x40)) || (value === -1 && low & 0x40) : value === 0;
    bytes.push(done ? low : low | 0x80);
    if (done) return Buffer.from(bytes);
  }
}

function sections(wasm) {
  const found = [];
  for (let at = 8; at < wasm.length;) {
    const [size, body] = readNumber(wasm, at + 1);
    found.push({id: wasm[at], start: at, body, end: body + size});
    at = body + size;
  }
  return found;
}

function section(id, body) {
  return Buffer.concat([Buffer.from([id]), number(body.length), body]);
}

// The data's segments, if each is active in memory 0 at a constant offset,
// in order: [{offset, bytes}], or null.
function segments(wasm, data) {
  let [count, at] = readNumber(wasm, data.body);
  const found = [];
  while (count-- > 0) {
    let flags;
    let offset;
    let size;
    [flags, at] = readNumber(wasm, at);
    if (flags !== 0 || wasm[at] !== i32Const) return null;
    [offset, at] = readNumber(wasm, at + 1, true);
    if (wasm[at++] !== end) return null;
    [size, at] = readNumber(wasm, at);
    found.push({offset, bytes: wasm.subarray(at, at + size)});
    at += size;
  }
  const ordered = found.every((segment, i) => i === 0 || found[i - 1].offset + found[i - 1].bytes.length <= segment.offset);
  return ordered ? found : null;
}

function joined(found) {
  const groups = [];
  for (const segment of found) {
    const last = groups[groups.length - 1];
    if (last && segment.offset - last.end < nearby) {
      last.parts.push(Buffer.alloc(segment.offset - last.end), segment.bytes);
    } else {
      groups.push({offset: segment.offset, parts: [segment.bytes]});
    }
    groups[groups.length - 1].end = segment.offset + segment.bytes.length;
  }
  return groups.map(({offset, parts}) => ({offset, bytes: Buffer.concat(parts)}));
}

function joinData(wasm) {
  const all = sections(wasm);
  const data = all.find(({id}) => id === sectionIds.data);
  const found = data && segments(wasm, data);
  if (!found) return wasm;
  const groups = joined(found);
  const body = Buffer.concat([number(groups.length), ...groups.flatMap(({offset, bytes}) =>
    [Buffer.from([0, i32Const]), number(offset, true), Buffer.from([end]), number(bytes.length), bytes])]);
  return Buffer.concat([wasm.subarray(0, 8), ...all.map((part) => {
    if (part.id === sectionIds.data) return section(part.id, body);
    if (part.id === sectionIds.dataCount) return section(part.id, number(groups.length));
    return wasm.subarray(part.start, part.end);
  })]);
}

module.exports = {joinData};
