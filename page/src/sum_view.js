// SPDX-License-Identifier: MIT
// Why a name is in its bucket: the sum of its bytes, each taken as a signed
// 8-bit value and multiplied by its position from 1, in 32-bit wrapping
// arithmetic, and the remainder of that sum by the number of buckets.
import { textOfByteString } from "./bytes.js";

const shownTerms = 64;

/// The sum worked out for a name given as a byte string: {terms: [{byte,
/// signed, position}], sum, remainder, bucket}.
export function bucketSum(name, bucketCount) {
    const terms = [];
    let sum = 0;
    for (let index = 0; index < name.length; ++index) {
        const byte = name.charCodeAt(index);
        const signed = byte < 0x80 ? byte : byte - 0x100;
        const position = index + 1;
        sum = (sum + signed * position) | 0;
        terms.push({ byte, signed, position });
    }
    const remainder = sum % bucketCount;
    return { terms, sum, remainder, bucket: remainder < 0 ? remainder + bucketCount : remainder };
}

function byteShown(byte) {
    return byte > 0x20 && byte < 0x7f ? `'${String.fromCharCode(byte)}'`
        : `0x${byte.toString(16).toUpperCase().padStart(2, "0")}`;
}

/// The sum of a name in words: "'a' 97 × 1 + 'b' 98 × 2 = 293; 293 mod 10 = 3: bucket 3".
export function bucketSumText(name, bucketCount) {
    const { terms, sum, remainder, bucket } = bucketSum(name, bucketCount);
    const written = terms.slice(0, shownTerms).map(({ byte, signed, position }) =>
        `${byteShown(byte)} ${signed < 0 ? `(${signed})` : signed} × ${position}`);
    if (terms.length > shownTerms) {
        written.push(`… ${terms.length - shownTerms} more bytes`);
    }
    const negative = remainder < 0 ? ` (the remainder ${remainder}, plus ${bucketCount})` : "";
    return `${textOfByteString(name)}: ${written.join(" + ")} = ${sum}; ` +
        `${sum} mod ${bucketCount} = ${bucket}${negative}: bucket ${bucket}`;
}
