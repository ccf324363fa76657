# Regular verbs: walk, walks, walked, walked, walking.
<V><Inf>	<>
<V><3sg>	s
<V><Past>	ed
<V><PastPart>	ed
<V><PresPart>	ing
