// SPDX-License-Identifier: MIT
// Why a name is in its bucket: the sum of its bytes, each taken as a signed
// 8-bit value and multiplied by its position from 1, in 32-bit wrapping
// arithmetic, and the remainder of that sum by the number of buckets. The
// sum and the bucket are the core's, as it reports them; the page only
// writes out the terms.
import { textOfByteString } from "./bytes.js";

const shownTerms = 64;

/// The terms of a name's sum, given as a byte string: [{byte, signed,
/// position}].
function termsOf(name) {
    const terms = [];
    for (let index = 0; index < name.length; ++index) {
        const byte = name.charCodeAt(index);
        terms.push({ byte, signed: byte < 0x80 ? byte : byte - 0x100, position: index + 1 });
    }
    return terms;
}

function byteShown(byte) {
    return byte > 0x20 && byte < 0x7f ? `'${String.fromCharCode(byte)}'`
        : `0x${byte.toString(16).toUpperCase().padStart(2, "0")}`;
}

/// The sum of a name in words, given the sum and the bucket the core
/// reports: "'a' 97 × 1 + 'b' 98 × 2 = 293; 293 mod 10 = 3: bucket 3".
export function bucketSumText(name, { sum, bucket }, bucketCount) {
    const terms = termsOf(name);
    // A negative sum leaves a negative remainder, which one more bucket
    // count brought up to the bucket.
    const remainder = sum < 0 && bucket !== 0 ? bucket - bucketCount : bucket;
    const written = terms.slice(0, shownTerms).map(({ byte, signed, position }) =>
        `${byteShown(byte)} ${signed < 0 ? `(${signed})` : signed} × ${position}`);
    if (terms.length > shownTerms) {
        written.push(`… ${terms.length - shownTerms} more bytes`);
    }
    const negative = remainder < 0 ? ` (the remainder ${remainder}, plus ${bucketCount})` : "";
    return `${textOfByteString(name)}: ${written.join(" + ")} = ${sum}; ` +
        `${sum} mod ${bucketCount} = ${bucket}${negative}: bucket ${bucket}`;
}
