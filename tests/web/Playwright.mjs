// playwright-core's chromium, from the folder run.sh installs the node
// packages into (BL_NODE_FOLDER, in the build tree), else from beside the
// tests; null when it is not installed.
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

export async function loadChromium() {
  try {
    const nodeFolder = process.env.BL_NODE_FOLDER;
    const { chromium } = nodeFolder
      ? createRequire(join(resolve(nodeFolder), 'package.json'))('playwright-core')
      : await import('playwright-core');
    return chromium;
  } catch {
    return null;
  }
}
