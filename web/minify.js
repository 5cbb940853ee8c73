// Writes the page's script or style sheet smaller: for the script, names shortened and
// comments and blanks dropped (Debian's node-terser, found through NODE_PATH); for the style
// sheet, comments and blanks.
//   node minify.js IN OUT
'use strict';
const fs = require('node:fs');

const [input, output] = process.argv.slice(2);
const text = fs.readFileSync(input, 'utf8');
if (input.endsWith('.css')) {
  fs.writeFileSync(output, text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
                               .replace(/\s*([{}:;,>])\s*/g, '$1').replace(/;}/g, '}').trim());
} else {
  require('terser').minify(text, { ecma: 2020, compress: { passes: 2 }, mangle: true })
      .then((result) => fs.writeFileSync(output, result.code))
      .catch((e) => {
        console.error(`${input}: ${e.message}`);
        process.exit(1);
      });
}
